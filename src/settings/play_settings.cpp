/*
 * Carries the play values between PlaySettings and the store, and derives the typing pause and the
 * last chapter button from such values. Numbers are read through ReadStoredNumber, while the
 * hero's name passes as plain text. The progress is read and written by calls of its own, apart
 * from the other settings.
 */
#include "settings/play_settings.h"

#include "platform/errors/runtime_error.h"
#include "platform/store/settings_store.h"
#include "settings/numbers.h"

#include <QLocale>

#include <cmath>

namespace kw {

int TypingPause(int16_t msg_Speed) {
  if (msg_Speed >= kSpeedFastest) return 0;
  // By the formula below, -1 would give no pause and -2 a negative one.
  if (msg_Speed < kSpeedFast) return 50;
  return (msg_Speed + 1) * 50;
}

int16_t ReadStoredNumber(const SettingsStore& store, const StoredKey& key) {
  const QString text = ReadStored(store, key);
  // The scope has to be open while CInt16 runs, so that its error carries the place of the value.
  ErrorScope scope(StoredValuePlace(store, key, text));
  return CInt16(text);
}

void ResetSettings(PlaySettings& s) {
  s.replay_Mode = 0;
  s.play_Chapter = kChapterNo.DefaultNumber();
  s.chara_Name = kDefaultHeroName;
  s.msg_Type = kMessageType.DefaultNumber();
  s.msg_Speed = kMessageSpeed.DefaultNumber();
  s.msg_Timer = kMessageTimer.DefaultNumber();
  s.snd_Use = kSoundUse.DefaultNumber();
}

// play_Chapter and replay_Mode keep their values. The fields are filled one by one, so a bad
// number leaves those before it already replaced.
void LoadSettings(PlaySettings& s, const SettingsStore& store) {
  s.chara_Name = ReadStored(store, kCharaName);
  s.msg_Speed = ReadStoredNumber(store, kMessageSpeed);
  s.msg_Type = ReadStoredNumber(store, kMessageType);
  s.msg_Timer = ReadStoredNumber(store, kMessageTimer);
  s.snd_Use = ReadStoredNumber(store, kSoundUse);
}

void SaveSettings(const PlaySettings& s, SettingsStore& store) {
  WriteStored(store, kCharaName, s.chara_Name);
  WriteStored(store, kMessageSpeed, IntegerText(s.msg_Speed));
  WriteStored(store, kMessageType, IntegerText(s.msg_Type));
  WriteStored(store, kMessageTimer, IntegerText(s.msg_Timer));
  WriteStored(store, kSoundUse, IntegerText(s.snd_Use));
}

int16_t ReadChapterNo(const SettingsStore& store) {
  return ReadStoredNumber(store, kChapterNo);
}

QString ReadChapterNoText(const SettingsStore& store) {
  return ReadStored(store, kChapterNo);
}

void WriteChapterNo(SettingsStore& store, int chapter) {
  WriteStored(store, kChapterNo, IntegerText(chapter));
}

QString ReadCharaName(const SettingsStore& store) {
  return ReadStored(store, kCharaName);
}

void WriteCharaName(SettingsStore& store, const QString& name) {
  WriteStored(store, kCharaName, name);
}

int16_t LastUnlockedIndex(const QString& chapter_no) {
  bool ok = false;
  const double value = QLocale::c().toDouble(chapter_no.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) RaiseError(ErrorKind::TypeMismatch, chapter_no);
  // "3" gives 2, "0" gives -1, and "3.5" gives 2, as 2.5 goes to the even side.
  const double rounded = std::nearbyint(value - 1.0);
  // Checked before the cast, which is undefined for a double outside the target's range.
  if (rounded < -32768.0 || rounded > 32767.0)
    RaiseError(ErrorKind::Overflow, QString::number(value - 1.0));
  return static_cast<int16_t>(rounded);
}

}  // namespace kw
