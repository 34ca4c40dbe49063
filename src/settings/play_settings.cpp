#include "settings/play_settings.h"

#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "settings/numbers.h"

namespace kw {

namespace {
const QString kApp = QStringLiteral("kw_pellimor");
const QString kSection = QStringLiteral("setting");

QString Read(const SettingsStore& store, const QString& key, const QString& default_value) {
  return store.Read(kApp, kSection, key, default_value);
}
void Write(SettingsStore& store, const QString& key, const QString& value) {
  store.Write(kApp, kSection, key, value);
}
}  // namespace

int16_t ReadStoredNumber(const SettingsStore& store, const QString& key, int default_value) {
  const QString text = Read(store, key, IntegerText(default_value));
  ErrorScope scope(QStringLiteral("setting %1=\"%2\" in %3").arg(key, text, store.Location()));
  return CInt16(text);
}

void ResetSettings(PlaySettings& s) {
  s.replay_Mode = 0;
  s.play_Chapter = 0;
  s.chara_Name = kDefaultHeroName;
  s.msg_Type = 0;
  s.msg_Speed = 1;
  s.msg_Timer = 3;
  s.snd_Use = 1;
}

void LoadSettings(PlaySettings& s, const SettingsStore& store) {
  s.chara_Name = Read(store, QStringLiteral("Chara_nm"), kDefaultHeroName);
  s.msg_Speed = ReadStoredNumber(store, QStringLiteral("Message_speed"), 1);
  s.msg_Type = ReadStoredNumber(store, QStringLiteral("Message_type"), 0);
  s.msg_Timer = ReadStoredNumber(store, QStringLiteral("Message_timer"), 3);
  s.snd_Use = ReadStoredNumber(store, QStringLiteral("Sound_use"), 1);
}

void SaveSettings(const PlaySettings& s, SettingsStore& store) {
  Write(store, QStringLiteral("Chara_nm"), s.chara_Name);
  Write(store, QStringLiteral("Message_speed"), IntegerText(s.msg_Speed));
  Write(store, QStringLiteral("Message_type"), IntegerText(s.msg_Type));
  Write(store, QStringLiteral("Message_timer"), IntegerText(s.msg_Timer));
  Write(store, QStringLiteral("Sound_use"), IntegerText(s.snd_Use));
}

int16_t ReadChapterNo(const SettingsStore& store) {
  return ReadStoredNumber(store, QStringLiteral("Chapter_no"), 0);
}

QString ReadChapterNoText(const SettingsStore& store) {
  return Read(store, QStringLiteral("Chapter_no"), QStringLiteral("0"));
}

void WriteChapterNo(SettingsStore& store, int chapter) {
  Write(store, QStringLiteral("Chapter_no"), IntegerText(chapter));
}

void WriteCharaName(SettingsStore& store, const QString& name) {
  Write(store, QStringLiteral("Chara_nm"), name);
}

}  // namespace kw
