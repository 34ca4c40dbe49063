#include "platform/settings_store.h"

#include "platform/runtime_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStringDecoder>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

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

// The text of `section`/`key` as it stands in an INI file, cut into lines the way the settings
// library cuts them: a backslash takes the next character with it, quotes run over line ends,
// and a semicolon starts a comment. Surrounding blanks do not belong to the value.
std::optional<QString> StoredText(const QByteArray& bytes, const QString& section,
                                  const QString& key) {
  const QString text = QString::fromUtf8(bytes);
  const qsizetype size = text.size();
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  auto line_end = [](QChar c) { return c == u'\n' || c == u'\r'; };
  std::optional<QString> found;
  QString current_section;
  qsizetype pos = 0;
  while (pos < size) {
    while (pos < size && (blank(text[pos]) || line_end(text[pos]))) ++pos;
    const qsizetype start = pos;
    qsizetype equals = -1;
    bool quoted = false;
    qsizetype end = size;
    for (qsizetype i = pos; i < size; ++i) {
      const QChar c = text[i];
      if (c == u'\\') {
        ++i;
      } else if (c == u'"') {
        quoted = !quoted;
      } else if (quoted) {
        continue;
      } else if (c == u'=' && equals < 0) {
        equals = i;
      } else if (line_end(c) || c == u';') {
        end = i;
        break;
      }
    }
    pos = end;
    // A comment runs to the end of its line.
    while (pos < size && !line_end(text[pos])) ++pos;
    if (end == start) continue;
    const QStringView line = QStringView(text).mid(start, end - start);
    if (line.front() == u'[') {
      const qsizetype close = line.indexOf(u']');
      current_section = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
    } else if (equals >= 0 && current_section == section &&
               QStringView(text).mid(start, equals - start).trimmed() == key) {
      found = QStringView(text).mid(equals + 1, end - equals - 1).trimmed().toString();
    }
  }
  return found;
}

// The settings library complains on standard error about every typed value in a file that it
// cannot rebuild (`@Variant(...)` of an unknown type), each time it reads the file. The store takes
// such a value for text, so nothing is wrong, and the library is kept quiet while the store works
// with it.
class QuietLibrary {
 public:
  QuietLibrary() : category_(QLoggingCategory::defaultCategory()) {
    if (category_) {
      was_enabled_ = category_->isWarningEnabled();
      category_->setEnabled(QtWarningMsg, false);
    }
  }
  ~QuietLibrary() {
    if (category_) category_->setEnabled(QtWarningMsg, was_enabled_);
  }
  QuietLibrary(const QuietLibrary&) = delete;
  QuietLibrary& operator=(const QuietLibrary&) = delete;

 private:
  QLoggingCategory* category_;
  bool was_enabled_ = true;
};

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
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (xdg.startsWith(u'/')) return xdg;
  QString home = qEnvironmentVariable("HOME");
  if (!home.startsWith(u'/')) {
    home.clear();
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir)
      home = QFile::decodeName(account->pw_dir);
  }
  if (home.isEmpty()) return {};
  if (home.endsWith(u'/')) home.chop(1);
  return home + QLatin1String("/.config");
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
      file.text = std::move(text.bytes);
      QuietLibrary quiet;
      file.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
      file.settings->setAtomicSyncRequired(true);
      if (file.settings->status() != QSettings::NoError) {
        problem = QStringLiteral("it is not in the form of a settings file");
        file.settings.reset();
      }
    }
  }
  // A file that cannot be read is left as it is: writing over it would lose what it holds, the
  // player's progress among it.
  if (!problem.isEmpty()) {
    file.saving = false;
    Warn(QStringLiteral("cannot read the settings from %1 (%2); the game plays with the default "
                        "settings, saves none this run and leaves the file as it is")
             .arg(QuoteForReport(path), problem));
  }
  return file;
}

QString IniSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                               const QString& default_value) const {
  AppFile& file = Open(app);
  const QString name = section + QLatin1Char('/') + key;
  if (auto it = file.unsaved.find(name); it != file.unsaved.end()) return it->second;
  if (!file.settings) return default_value;
  QuietLibrary quiet;
  if (!file.settings->contains(name)) return default_value;
  const QVariant value = file.settings->value(name);
  if (value.typeId() == QMetaType::QString) return value.toString();
  // The store holds text: what the library takes for a list or a typed value reads as it stands
  // in the file.
  if (std::optional<QString> stored = StoredText(file.text, section, key)) return *stored;
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

void IniSettingsStore::PinTypedValues(AppFile& file) {
  // The library writes back every value of the file as it understood it: `a,b` as the list
  // `a, b`, a `@Variant(...)` of a type it does not know as `@Invalid()`. Each such value is
  // handed back as the text it is read as, so the file keeps what it said.
  for (const QString& name : file.settings->allKeys()) {
    if (file.settings->value(name).typeId() == QMetaType::QString) continue;
    const qsizetype slash = name.indexOf(u'/');
    const QString section = slash < 0 ? QStringLiteral("General") : name.left(slash);
    const QString key = slash < 0 ? name : name.mid(slash + 1);
    if (std::optional<QString> stored = StoredText(file.text, section, key))
      file.settings->setValue(name, *stored);
  }
}

QString IniSettingsStore::WriteObstacle(const QString& app) const {
  const QString path = FileOf(app);
  if (!QDir().mkpath(folder_ + QLatin1Char('/') + app))
    return QStringLiteral("its folder cannot be made");
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
    return QStringLiteral("it is %1, not a file").arg(KindOf(st.st_mode));
  return LockObstacle(path + QLatin1String(".lock"), lock_wait_);
}

void IniSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                             const QString& value) {
  WriteAll(app, section, {{key, value}});
}

void IniSettingsStore::WriteAll(const QString& app, const QString& section,
                                const Entries& entries) {
  AppFile& file = Open(app);
  const auto keep_unsaved = [&] {
    for (const auto& [key, value] : entries) file.unsaved[section + QLatin1Char('/') + key] = value;
  };
  if (!file.saving) {
    keep_unsaved();
    return;
  }
  QString problem = WriteObstacle(app);
  if (problem.isEmpty()) {
    QuietLibrary quiet;
    if (!file.typed_values_pinned) {
      PinTypedValues(file);
      file.typed_values_pinned = true;
    }
    for (const auto& [key, value] : entries)
      file.settings->setValue(section + QLatin1Char('/') + key, value);
    // One rename of one whole file for all the entries.
    file.settings->sync();
    // The library would look at the file again from the event loop; the store alone decides
    // when the file is touched.
    QCoreApplication::removePostedEvents(file.settings.get(), QEvent::UpdateRequest);
    // A format error here is another program's text the write has just replaced.
    if (file.settings->status() == QSettings::AccessError)
      problem = QStringLiteral("the file or its folder cannot be written");
  }
  if (!problem.isEmpty()) {
    file.saving = false;
    keep_unsaved();
    Warn(QStringLiteral("cannot write the settings to %1 (%2); the game plays on and saves no "
                        "more settings this run")
             .arg(QuoteForReport(FileOf(app)), problem));
  }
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
}

void MemorySettingsStore::Erase(const QString& app, const QString& section, const QString& key) {
  values_.erase({app, section, key});
}

}  // namespace kw
