#include "platform/utf8_locale.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace kw {

void RunAsUtf8InTheCLocale() {
  // The character set comes from the first of these that is set and not empty, as the C
  // library's setlocale(LC_CTYPE, "") takes it.
  const char* from = nullptr;
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      from = variable;
      name = value;
      break;
    }
  }
  if (name && std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0) return;
  // LC_ALL outranks LC_CTYPE, so a C locale chosen through it is replaced there.
  const bool all = from && std::strcmp(from, "LC_ALL") == 0;
  ::setenv(all ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

}  // namespace kw
