#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace kw {

IniSettingsStore::IniSettingsStore(QString config_folder) : folder_(std::move(config_folder)) {
  if (folder_.isEmpty())
    folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::FileOf(const QString& app) const {
  return folder_ + QLatin1Char('/') + app + QLatin1Char('/') + app + QLatin1String(".ini");
}

QString IniSettingsStore::Location(const QString& app) const {
  return FileOf(app);
}

QSettings& IniSettingsStore::Open(const QString& app) const {
  auto& slot = files_[app];
  if (!slot) {
    slot = std::make_unique<QSettings>(FileOf(app), QSettings::IniFormat);
    slot->setAtomicSyncRequired(true);
  }
  return *slot;
}

QString IniSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                               const QString& default_value) const {
  QSettings& s = Open(app);
  const QVariant v = s.value(section + QLatin1Char('/') + key);
  if (!v.isValid()) return default_value;
  return v.toString();
}

void IniSettingsStore::ClearBrokenLock(const QString& file) {
  // A game killed between creating the store's lock file and writing its process id into it
  // leaves an empty lock that names no process; QSettings would take it for a live writer and
  // block the event thread for half a minute before calling it stale.
  const QString lock_path = file + QLatin1String(".lock");
  const QFileInfo lock(lock_path);
  if (!lock.exists() || lock.size() != 0) return;
  QLockFile probe(lock_path);
  qint64 pid = 0;
  QString host, app;
  if (!probe.getLockInfo(&pid, &host, &app)) probe.removeStaleLockFile();
}

void IniSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                             const QString& value) {
  QSettings& s = Open(app);
  QDir().mkpath(folder_ + QLatin1Char('/') + app);
  ClearBrokenLock(FileOf(app));
  s.setValue(section + QLatin1Char('/') + key, value);
  s.sync();
  if (s.status() != QSettings::NoError && !warned_) {
    warned_ = true;
    std::fprintf(stderr, "%s: warning: cannot write the settings to %s\n",
                 qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(FileOf(app)));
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
