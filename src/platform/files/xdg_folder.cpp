/*
 * Picks a base folder from the given variable, then HOME, then the account's entry, and takes only
 * absolute paths from the environment.
 */
#include "platform/files/xdg_folder.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace kw {

QString XdgFolder(const char* variable, const QString& below_home) {
  const QString set = qEnvironmentVariable(variable);
  if (set.startsWith(u'/')) return set;
  QString home = qEnvironmentVariable("HOME");
  if (!home.startsWith(u'/')) {
    home.clear();
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir)
      home = QFile::decodeName(account->pw_dir);
  }
  if (home.isEmpty()) return {};
  // below_home brings its own slash: "/home/a/" and "/.config" give "/home/a/.config".
  if (home.endsWith(u'/')) home.chop(1);
  return home + below_home;
}

}  // namespace kw
