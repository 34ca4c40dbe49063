/*
 * Keeps the program's own files under relative names, either on disk below one folder or in a map
 * in memory. On disk, an unknown folder and a name that fails IsPlainName are turned away before
 * Location joins the path. Write fills a temporary file beside the target and renames it into
 * place, so a reader meets the old content or the new. It returns an empty string on success and
 * the reason otherwise.
 */
#include "platform/files/user_files.h"

#include "platform/errors/runtime_error.h"
#include "platform/files/xdg_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

// A name the program gives: plain parts, none leading out of the folder.
bool IsPlainName(const QString& relative) {
  if (relative.isEmpty() || relative.startsWith(u'/')) return false;
  // split keeps empty parts, so "a//b" and "a/" are refused as well.
  for (const QString& part : relative.split(u'/'))
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  return true;
}

}  // namespace

QString DiskUserFiles::UserDataFolder() {
  QString data = XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
  if (data.isEmpty()) return {};
  if (data.endsWith(u'/')) data.chop(1);
  return data + QLatin1String("/kw_pellimor");
}

DiskUserFiles::DiskUserFiles(QString folder) : folder_(std::move(folder)) {
  // The folder stays empty when no home is found, which is why the methods below test for it.
  if (folder_.isEmpty()) folder_ = UserDataFolder();
}

QString DiskUserFiles::Location(const QString& relative) const {
  return folder_ + u'/' + relative;
}

std::optional<QByteArray> DiskUserFiles::Read(const QString& relative, qint64 max_bytes) const {
  if (folder_.isEmpty() || !IsPlainName(relative)) return std::nullopt;
  const QString path = Location(relative);
  // A folder, a pipe or a device is nothing the program wrote, and reading one could block.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > max_bytes) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // One byte more than the limit is asked for, so a file that grew after the size check is refused
  // and not cut short.
  QByteArray bytes = file.read(max_bytes + 1);
  if (bytes.size() > max_bytes) return std::nullopt;
  return bytes;
}

QString DiskUserFiles::Write(const QString& relative, const QByteArray& bytes) {
  if (folder_.isEmpty()) return QStringLiteral("no home folder is known");
  if (!IsPlainName(relative)) return QStringLiteral("the name %1 is no file's").arg(relative);
  const QString path = Location(relative);
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    return QStringLiteral("%1 is no regular file").arg(QuoteForReport(path));
  if (!QDir().mkpath(info.absolutePath()))
    return QStringLiteral("the folder %1 cannot be made").arg(QuoteForReport(info.absolutePath()));
  // Written by the system's own calls, every write's count checked: Qt's saving file takes a
  // write that the disk or a size limit cut short for a whole one and renames the short file
  // over the old.
  QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
  // mkstemp puts a unique name in place of the Xs. The file lies in the target's folder because
  // rename works only within one file system.
  const int fd = mkstemp(temporary.data());
  if (fd < 0)
    return QStringLiteral("%1 cannot be written: %2")
        .arg(QuoteForReport(path), QString::fromLocal8Bit(strerror(errno)));
  bool open = true;
  // The error comes in as an argument because close and unlink may change errno.
  const auto fail = [&](int error) {
    if (open) close(fd);
    unlink(temporary.constData());
    return QStringLiteral("%1 cannot be written: %2")
        .arg(QuoteForReport(path), QString::fromLocal8Bit(strerror(error)));
  };
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    // A count of 0 sets no errno and is reported as a full disk; a short count only moves `done`
    // on, and the loop writes the rest.
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += n;
  }
  // mkstemp lets only the owner read the file, so the mode is widened here. The data must reach
  // the disk before the rename gives it the real name.
  if (fchmod(fd, 0644) != 0 || fsync(fd) != 0) return fail(errno);
  // Cleared before close, since a descriptor must not be closed a second time even when close
  // reports an error.
  open = false;
  if (close(fd) != 0) return fail(errno);
  if (rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) return fail(errno);
  return {};
}

bool DiskUserFiles::Exists(const QString& relative) const {
  if (folder_.isEmpty() || !IsPlainName(relative)) return false;
  const QFileInfo info(Location(relative));
  // exists follows links, so a link that leads nowhere shows up only through isSymLink.
  return info.exists() || info.isSymLink();
}

bool DiskUserFiles::Remove(const QString& relative) {
  if (folder_.isEmpty() || !IsPlainName(relative)) return false;
  const QString path = Location(relative);
  const QFileInfo info(path);
  // A file already gone counts as removed; a folder or a link that leads nowhere is left in place
  // and gives false.
  if (!info.exists() && !info.isSymLink()) return true;
  return info.isFile() && QFile::remove(path);
}

std::optional<QByteArray> MemoryUserFiles::Read(const QString& relative, qint64 max_bytes) const {
  const auto found = files.find(relative);
  // The limit works as on disk: a file of exactly max_bytes is still returned.
  if (found == files.end() || found->second.size() > max_bytes) return std::nullopt;
  return found->second;
}

QString MemoryUserFiles::Write(const QString& relative, const QByteArray& bytes) {
  files[relative] = bytes;
  return {};
}

bool MemoryUserFiles::Remove(const QString& relative) {
  files.erase(relative);
  return true;
}

}  // namespace kw
