#pragma once

#include <QString>

#include <map>
#include <memory>
#include <tuple>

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
  // Where the entries are kept, for reports.
  virtual QString Location(const QString& app) const = 0;
};

// The store of the game: an INI file per application under the XDG config folder
// (~/.config/<app>/<app>.ini), each write flushed at once through a temporary file
// and a rename, so the file is never left half written. A write that fails is reported on
// standard error once and the game goes on.
class IniSettingsStore final : public SettingsStore {
 public:
  // Keeps the entries of every application in files under `config_folder`; by default the
  // user's XDG config folder.
  explicit IniSettingsStore(QString config_folder = {});
  ~IniSettingsStore() override;

  QString Read(const QString& app, const QString& section, const QString& key,
               const QString& default_value) const override;
  void Write(const QString& app, const QString& section, const QString& key,
             const QString& value) override;
  QString Location(const QString& app) const override;

  QString FileOf(const QString& app) const;

 private:
  QSettings& Open(const QString& app) const;
  static void ClearBrokenLock(const QString& file);

  QString folder_;
  mutable std::map<QString, std::unique_ptr<QSettings>> files_;
  bool warned_ = false;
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
