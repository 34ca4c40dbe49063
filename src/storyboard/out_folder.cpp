#include "storyboard/out_folder.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kw::storyboard {

QString FileErrorText(int code) {
  switch (code) {
    case ENOSPC:
      return QStringLiteral("no space left on the device");
    case EDQUOT:
      return QStringLiteral("the disk quota is used up");
    case EFBIG:
      return QStringLiteral("the file is larger than the system allows");
    case EACCES:
    case EPERM:
      return QStringLiteral("permission denied");
    case EROFS:
      return QStringLiteral("the file system is read-only");
    case EIO:
      return QStringLiteral("the device failed to read or write");
    case ENOENT:
      return QStringLiteral("the folder is not there");
    case ENOTDIR:
      return QStringLiteral("a part of the path is not a folder");
    case EISDIR:
      return QStringLiteral("a folder has that name");
    case ENAMETOOLONG:
      return QStringLiteral("the name is too long");
    default:
      break;
  }
  // The system's own words for the rest, begun in lower case like the others.
  QString text = QString::fromLocal8Bit(std::strerror(code));
  if (!text.isEmpty()) text[0] = text[0].toLower();
  return text;
}

bool WriteAll(int fd, const QByteArray& bytes, QString& error) {
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A device that takes nothing and says nothing is full.
      error = FileErrorText(written < 0 ? errno : ENOSPC);
      return false;
    }
    at += written;
    left -= written;
  }
  return true;
}

namespace {

// A file of our own beside the one it will become: made anew, never opened through a link,
// with the usual permissions that the umask leaves.
int OpenNewFile(const QString& folder, const QString& name, QByteArray& path) {
  for (int attempt = 0;; ++attempt) {
    path = QFile::encodeName(
        QStringLiteral("%1/.%2.%3.part")
            .arg(folder, name)
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

}  // namespace

bool WriteFileIn(const QString& folder, const QString& name, const QByteArray& bytes,
                 QString& error) {
  QByteArray part;
  const int fd = OpenNewFile(folder, name, part);
  if (fd < 0) {
    error = FileErrorText(errno);
    return false;
  }
  bool written = WriteAll(fd, bytes, error);
  // A file system that stores late may find it full only now. One that cannot sync says so,
  // and that is no failure of the file.
  if (written && ::fsync(fd) != 0 && errno != EINVAL) {
    error = FileErrorText(errno);
    written = false;
  }
  if (::close(fd) != 0 && written) {
    error = FileErrorText(errno);
    written = false;
  }
  // The rename puts the new file in the place of the name itself, a link there included.
  if (written && ::rename(part.constData(),
                          QFile::encodeName(folder + QLatin1Char('/') + name).constData()) != 0) {
    error = FileErrorText(errno);
    written = false;
  }
  if (!written) ::unlink(part.constData());
  return written;
}

}  // namespace kw::storyboard
