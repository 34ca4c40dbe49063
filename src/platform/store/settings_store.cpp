#include "platform/store/settings_store.h"

#include "platform/errors/runtime_error.h"
#include "platform/files/xdg_folder.h"
#include "platform/store/ini_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kw {

namespace {

// A settings file is a few hundred bytes; anything far larger is no settings file, and reading
// it whole would hold up the start.
constexpr qint64 kMaxSettingsBytes = 1 << 20;
// A lock file holds a process id, a program and a host name.
constexpr qint64 kMaxLockBytes = 4096;

QString ErrnoText(int error) {
  if (error == EACCES || error == EPERM) return QStringLiteral("no permission to read it");
  return QString::fromLocal8Bit(std::strerror(error));
}

// What stands at a path that should be a regular file, in words for a report.
QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
  return QStringLiteral("no regular file");
}

// The settings file read without ever waiting: the path is looked at before it is opened, and
// opened without blocking, so a named pipe or a device in its place is turned down at once.
struct FileText {
  QByteArray bytes;
  QString problem;  // why it cannot be taken for a settings file; empty when it can
};

FileText ReadSettingsFile(const QString& path) {
  FileText file;
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (stat(native.constData(), &st) != 0) {
    // Missing, or a file where a folder of the path should be: nothing is stored yet.
    if (errno != ENOENT && errno != ENOTDIR) file.problem = ErrnoText(errno);
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.problem = QStringLiteral("it is %1, not a file").arg(KindOf(st.st_mode));
    return file;
  }
  const int fd = open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.problem = ErrnoText(errno);
    return file;
  }
  // The path may have changed between the look and the opening.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    file.problem = QStringLiteral("it is %1, not a file").arg(KindOf(st.st_mode));
  } else if (st.st_size > kMaxSettingsBytes) {
    file.problem = QStringLiteral("it is %1 bytes, more than the %2 MiB a settings file may hold")
                       .arg(st.st_size)
                       .arg(kMaxSettingsBytes >> 20);
  } else {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.problem = ErrnoText(errno);
        break;
      }
      if (n == 0) break;
      file.bytes.append(buffer, n);
      if (file.bytes.size() > kMaxSettingsBytes) {
        file.problem =
            QStringLiteral("it grew past the %1 MiB a settings file may hold while it was read")
                .arg(kMaxSettingsBytes >> 20);
        break;
      }
    }
  }
  close(fd);
  if (file.problem.isEmpty()) {
    if (file.bytes.contains('\0')) {
      file.problem = QStringLiteral("it is not text");
    } else {
      // The settings library reads the file as UTF-8: a file in another encoding (a Shift_JIS
      // name typed in by hand) would be read as garbage and written back so.
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      // The decoder works only once its result is made a string.
      [[maybe_unused]] const QString decoded = utf8.decode(file.bytes);
      if (utf8.hasError()) file.problem = QStringLiteral("it is not UTF-8 text");
    }
  }
  return file;
}

// Why the lock file `path` keeps a write from going ahead; empty when the write may take it.
QString LockObstacle(const QString& path, std::chrono::milliseconds wait) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // Nothing there, or no folder to hold it: the write takes it or fails on its own.
  if (lstat(native.constData(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode))
    return QStringLiteral("its lock file %1 is %2").arg(QuoteForReport(path), KindOf(st.st_mode));
  // A lock that names no process belongs to no writer: a game killed between creating it and
  // writing its process id into it. The library would take it for a live writer and wait for
  // it to grow old.
  qint64 pid = 0;
  QString host, app;
  if (st.st_size == 0 || st.st_size > kMaxLockBytes ||
      !QLockFile(path).getLockInfo(&pid, &host, &app))
    QLockFile(path).removeStaleLockFile();
  // A lock of a writer that has died is taken over; a living writer is given `wait`.
  QLockFile probe(path);
  if (!probe.tryLock(wait)) {
    if (probe.error() == QLockFile::LockFailedError)
      return QStringLiteral("its lock file %1 is kept by another program")
          .arg(QuoteForReport(path));
    return QStringLiteral("its lock file %1 cannot be taken").arg(QuoteForReport(path));
  }
  probe.unlock();
  return {};
}

QString ProgramName() {
  return QCoreApplication::applicationName();
}

}  // namespace

QString IniSettingsStore::UserConfigFolder() {
  return XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

IniSettingsStore::IniSettingsStore(QString config_folder, std::chrono::milliseconds lock_wait)
    : folder_(std::move(config_folder)), lock_wait_(lock_wait) {
  if (folder_.isEmpty()) folder_ = UserConfigFolder();
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::FileOf(const QString& app) const {
  // Without a home folder there is no file; the name is only for reports.
  const QString folder = folder_.isEmpty() ? QStringLiteral("~/.config") : folder_;
  return folder + QLatin1Char('/') + app + QLatin1Char('/') + app + QLatin1String(".ini");
}

QString IniSettingsStore::Location(const QString& app) const {
  return FileOf(app);
}

void IniSettingsStore::Warn(const QString& message) const {
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "%s: warning: %s\n", qUtf8Printable(ProgramName()), qUtf8Printable(message));
  std::fflush(stderr);
}

IniSettingsStore::AppFile& IniSettingsStore::Open(const QString& app) const {
  auto& slot = files_[app];
  if (slot) return *slot;
  slot = std::make_unique<AppFile>();
  AppFile& file = *slot;
  const QString path = FileOf(app);
  QString problem;
  if (folder_.isEmpty()) {
    problem = QStringLiteral("there is no home folder to keep them in");
  } else {
    FileText text = ReadSettingsFile(path);
    problem = text.problem;
    if (problem.isEmpty()) {
      IniText::Parsed parsed = IniText::Parse(text.bytes);
      problem = parsed.problem;
      file.text = std::move(parsed.text);
    }
  }
  // A file that cannot be read is left as it is: writing over it would lose what it holds, the
  // player's progress among it.
  if (!problem.isEmpty()) {
    file.readable = false;
    Warn(QStringLiteral("cannot read the settings from %1 (%2); the game plays with the default "
                        "settings, saves none this run and leaves the file as it is")
             .arg(QuoteForReport(path), problem));
  }
  return file;
}

QString IniSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                               const QString& default_value) const {
  AppFile& file = Open(app);
  if (auto it = file.unsaved.find({section, key}); it != file.unsaved.end()) return it->second;
  if (!file.readable) return default_value;
  return file.text.Value(section, key).value_or(default_value);
}

QString IniSettingsStore::WriteObstacle(const QString& app) const {
  const QString path = FileOf(app);
  if (!QDir().mkpath(folder_ + QLatin1Char('/') + app))
    return QStringLiteral("its folder cannot be made");
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
    return QStringLiteral("it is %1, not a file").arg(KindOf(st.st_mode));
  return LockObstacle(path + QLatin1String(".lock"), LockWait());
}

std::chrono::milliseconds IniSettingsStore::LockWait() const {
  // Once a write has failed, the next ones do not wait for a lock again: they come at every
  // waiting message.
  return failed_ ? std::chrono::milliseconds(0) : lock_wait_;
}

QString IniSettingsStore::Save(const QString& app, AppFile& file) {
  if (QString problem = WriteObstacle(app); !problem.isEmpty()) return problem;
  const QString path = FileOf(app);
  QLockFile lock(path + QLatin1String(".lock"));
  if (!lock.tryLock(LockWait()))
    return QStringLiteral("its lock file %1 is kept by another program")
        .arg(QuoteForReport(path + QLatin1String(".lock")));
  // Another game may have written since this one read the file: its values are kept, and only
  // the entries written here change.
  FileText now = ReadSettingsFile(path);
  IniText::Parsed parsed = IniText::Parse(now.bytes);
  if (!now.problem.isEmpty() || !parsed.problem.isEmpty()) {
    file.readable = false;
    return QStringLiteral("another program has left it so that %1")
        .arg(now.problem.isEmpty() ? parsed.problem : now.problem);
  }
  for (const auto& [name, value] : file.unsaved) parsed.text.Set(name.first, name.second, value);
  const QByteArray bytes = parsed.text.Bytes();
  // Written whole to a temporary file and renamed over the old one, or not at all.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    return out.errorString();
  file.text = std::move(parsed.text);
  file.unsaved.clear();
  return {};
}

void IniSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                             const QString& value) {
  WriteAll(app, section, {{key, value}});
}

void IniSettingsStore::WriteAll(const QString& app, const QString& section,
                                const Entries& entries) {
  AppFile& file = Open(app);
  // Kept until a write succeeds, and read back meanwhile.
  for (const auto& [key, value] : entries) file.unsaved[{section, key}] = value;
  if (!file.readable) return;
  const QString problem = Save(app, file);
  if (problem.isEmpty()) return;
  failed_ = true;
  Warn(QStringLiteral("cannot write the settings to %1 (%2); the game plays on and %3")
           .arg(QuoteForReport(FileOf(app)), problem,
                file.readable ? QStringLiteral("tries again at the next save")
                              : QStringLiteral("saves no more settings this run")));
  WriteFailed(problem);
}

QString MemorySettingsStore::Read(const QString& app, const QString& section, const QString& key,
                                  const QString& default_value) const {
  auto it = values_.find({app, section, key});
  return it == values_.end() ? default_value : it->second;
}

void MemorySettingsStore::Write(const QString& app, const QString& section, const QString& key,
                                const QString& value) {
  values_[{app, section, key}] = value;
  writes_.push_back(section + QLatin1Char('/') + key + QLatin1Char('=') + value);
  if (!failing_.isEmpty()) WriteFailed(failing_);
}

void MemorySettingsStore::Erase(const QString& app, const QString& section, const QString& key) {
  values_.erase({app, section, key});
}

}  // namespace kw
