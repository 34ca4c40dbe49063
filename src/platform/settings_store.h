#pragma once

#include "platform/ini_text.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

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

  // Told, once a run, the first time what was written could not be kept, with why.
  using FailureListener = std::function<void(const QString& why)>;
  void OnWriteFailure(FailureListener listener) { on_write_failure_ = std::move(listener); }

 protected:
  void WriteFailed(const QString& why) {
    if (told_failure_ || !on_write_failure_) return;
    told_failure_ = true;
    on_write_failure_(why);
  }

 private:
  FailureListener on_write_failure_;
  bool told_failure_ = false;
};

// The store of the game: an INI file per application under the XDG config folder
// (~/.config/<app>/<app>.ini), in the form the settings library reads and writes, each write
// made whole in a temporary file and renamed over the old one, so the file is never left half
// written. The store holds text: no value is ever decoded as a typed value (`@Variant(...)`,
// `a,b`); it reads as the text that stands in the file. A write changes only the lines of its
// keys: comments and the order of the file stay.
//
// The store touches only regular files: a settings file that is a folder, a named pipe or a
// device, or that cannot be read, is no UTF-8 text, is over 1 MiB or holds a line that is no
// setting, is reported once on standard error with where it is, and the game plays with the
// default settings; such a file is never written over. A write waits a bounded time for the
// file's lock (<file>.lock); a lock that is no regular file, a writer that keeps it, or a write
// that fails is reported once, the values are kept in memory, and the next write tries again
// with them.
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
    IniText text;          // as last read or written
    bool readable = true;  // false: the file is not ours, and is never written
    // Written, not yet in the file: (section, key) to text.
    std::map<std::pair<QString, QString>, QString> unsaved;
  };

  AppFile& Open(const QString& app) const;
  // Why a write of `app`'s file cannot go ahead now; empty when it can.
  QString WriteObstacle(const QString& app) const;
  std::chrono::milliseconds LockWait() const;
  // Writes the unsaved values into the file; why not, or empty when they are in it.
  QString Save(const QString& app, AppFile& file);
  void Warn(const QString& message) const;

  QString folder_;
  std::chrono::milliseconds lock_wait_;
  mutable std::map<QString, std::unique_ptr<AppFile>> files_;
  mutable bool warned_ = false;
  bool failed_ = false;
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
  // From now on each write is kept in memory but told as failed, with `why`, as a full disk is.
  void FailWrites(QString why) { failing_ = std::move(why); }
  // Every write, in order, as "section/key=value".
  const std::vector<QString>& Writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }

 private:
  std::map<std::tuple<QString, QString, QString>, QString> values_;
  std::vector<QString> writes_;
  QString failing_;
};

}  // namespace kw
