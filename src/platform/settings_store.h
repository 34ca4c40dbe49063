#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class QSettings;

namespace kw {

// The per-user settings store: text values addressed by application, section and key.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or `default_value` when the key is absent.
  virtual QString Read(const QString& app, const QString& section, const QString& key,
                       const QString& default_value) const = 0;
  // Creates or replaces the entry; the value persists for later runs.
  virtual void Write(const QString& app, const QString& section, const QString& key,
                     const QString& value) = 0;
  using Entries = std::vector<std::pair<QString, QString>>;
  // Creates or replaces several entries of one section together: a store that keeps a file
  // writes it once for all of them.
  virtual void WriteAll(const QString& app, const QString& section, const Entries& entries) {
    for (const auto& [key, value] : entries) Write(app, section, key, value);
  }
  // Where the entries are kept, for reports.
  virtual QString Location(const QString& app) const = 0;
};

// The store of the game: an INI file per application under the XDG config folder
// (~/.config/<app>/<app>.ini), each write flushed at once through a temporary file and a
// rename, so the file is never left half written.
//
// The store touches only regular files: a settings file that is a folder, a named pipe or a
// device, or that cannot be read, is no UTF-8 text or is over 1 MiB, is reported once on standard
// error with where it is, and the game plays with the default settings; such a file is never
// written over. A write waits a
// bounded time for the file's lock (<file>.lock); a lock that is no regular file, a writer that
// keeps it, or a write that fails is reported once, and the game goes on with the values kept in
// memory for the rest of the run. A stored value the settings library would take for a list or
// a typed value (`a,b`, `@Variant(...)`) reads as the text that stands in the file.
class IniSettingsStore final : public SettingsStore {
 public:
  static constexpr std::chrono::milliseconds kLockWait{2000};

  // Keeps the entries of every application in files under `config_folder`; by default the
  // user's XDG config folder. A write waits at most `lock_wait` for another writer's lock.
  explicit IniSettingsStore(QString config_folder = {},
                            std::chrono::milliseconds lock_wait = kLockWait);
  ~IniSettingsStore() override;

  QString Read(const QString& app, const QString& section, const QString& key,
               const QString& default_value) const override;
  void Write(const QString& app, const QString& section, const QString& key,
             const QString& value) override;
  void WriteAll(const QString& app, const QString& section, const Entries& entries) override;
  QString Location(const QString& app) const override;

  QString FileOf(const QString& app) const;

  // $XDG_CONFIG_HOME when it is an absolute path, else .config in the home folder: $HOME, or
  // the account's home folder when HOME is unset. Empty when neither is known.
  static QString UserConfigFolder();

 private:
  // One application's file as this run sees it.
  struct AppFile {
    std::unique_ptr<QSettings> settings;  // none when the file could not be read
    QByteArray text;                      // the file as it was read, for values quoted as stored
    std::map<QString, QString> unsaved;   // values written once saving had stopped
    bool saving = true;
    bool typed_values_pinned = false;
  };

  AppFile& Open(const QString& app) const;
  // Makes every value of the file that the library would not write back as it stands a text.
  static void PinTypedValues(AppFile& file);
  // Why a write of `app`'s file cannot go ahead now; empty when it can.
  QString WriteObstacle(const QString& app) const;
  void Warn(const QString& message) const;

  QString folder_;
  std::chrono::milliseconds lock_wait_;
  mutable std::map<QString, std::unique_ptr<AppFile>> files_;
  mutable bool warned_ = false;
};

// An in-memory store for tests.
class MemorySettingsStore final : public SettingsStore {
 public:
  QString Read(const QString& app, const QString& section, const QString& key,
               const QString& default_value) const override;
  void Write(const QString& app, const QString& section, const QString& key,
             const QString& value) override;
  QString Location(const QString& /*app*/) const override { return QStringLiteral("memory"); }

  void Erase(const QString& app, const QString& section, const QString& key);
  // Every write, in order, as "section/key=value".
  const std::vector<QString>& Writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }

 private:
  std::map<std::tuple<QString, QString, QString>, QString> values_;
  std::vector<QString> writes_;
};

}  // namespace kw
