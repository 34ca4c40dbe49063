#include "settings/play_settings.h"

#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "settings/numbers.h"

#include <QLocale>

#include <cmath>

namespace kw {

namespace {

QString Read(const SettingsStore& store, const StoredSetting& setting) {
  return store.Read(kStoreApp, kStoreSection, setting.Key(), setting.Default());
}
void Write(SettingsStore& store, const StoredSetting& setting, const QString& value) {
  store.Write(kStoreApp, kStoreSection, setting.Key(), value);
}

}  // namespace

int TypingPause(int16_t msg_Speed) {
  if (msg_Speed >= kSpeedFastest) return 0;
  if (msg_Speed < kSpeedFast) return 50;
  return (msg_Speed + 1) * 50;
}

int16_t ReadStoredNumber(const SettingsStore& store, const StoredSetting& setting) {
  const QString text = Read(store, setting);
  ErrorScope scope(QStringLiteral("setting %1=\"%2\" in %3")
                       .arg(setting.Key(), text, store.Location(kStoreApp)));
  return CInt16(text);
}

void ResetSettings(PlaySettings& s) {
  s.replay_Mode = 0;
  s.play_Chapter = 0;
  s.chara_Name = kDefaultHeroName;
  s.msg_Type = kManualAdvance;
  s.msg_Speed = kSpeedNormal;
  s.msg_Timer = 3;
  s.snd_Use = 1;
}

void LoadSettings(PlaySettings& s, const SettingsStore& store) {
  s.chara_Name = Read(store, kCharaName);
  s.msg_Speed = ReadStoredNumber(store, kMessageSpeed);
  s.msg_Type = ReadStoredNumber(store, kMessageType);
  s.msg_Timer = ReadStoredNumber(store, kMessageTimer);
  s.snd_Use = ReadStoredNumber(store, kSoundUse);
}

void SaveSettings(const PlaySettings& s, SettingsStore& store) {
  Write(store, kCharaName, s.chara_Name);
  Write(store, kMessageSpeed, IntegerText(s.msg_Speed));
  Write(store, kMessageType, IntegerText(s.msg_Type));
  Write(store, kMessageTimer, IntegerText(s.msg_Timer));
  Write(store, kSoundUse, IntegerText(s.snd_Use));
}

int16_t ReadChapterNo(const SettingsStore& store) {
  return ReadStoredNumber(store, kChapterNo);
}

QString ReadChapterNoText(const SettingsStore& store) {
  return Read(store, kChapterNo);
}

void WriteChapterNo(SettingsStore& store, int chapter) {
  Write(store, kChapterNo, IntegerText(chapter));
}

QString ReadCharaName(const SettingsStore& store) {
  return Read(store, kCharaName);
}

void WriteCharaName(SettingsStore& store, const QString& name) {
  Write(store, kCharaName, name);
}

int16_t LastUnlockedIndex(const QString& chapter_no) {
  bool ok = false;
  const double value = QLocale::c().toDouble(chapter_no.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) RaiseError(ErrorKind::TypeMismatch, chapter_no);
  const double rounded = std::nearbyint(value - 1.0);
  if (rounded < -32768.0 || rounded > 32767.0)
    RaiseError(ErrorKind::Overflow, QString::number(value - 1.0));
  return static_cast<int16_t>(rounded);
}

}  // namespace kw
