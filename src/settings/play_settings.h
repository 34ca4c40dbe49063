#pragma once

#include <QString>

#include <cstdint>

namespace kw {

class SettingsStore;

// The values that describe the current play; owned by the running program for the whole run and
// handed to the windows.
struct PlaySettings {
  int16_t play_Chapter = 0;  // 0 prologue, 1 to 4, 5 epilogue; the stored progress on the title
  QString chara_Name;        // the hero's name, in place of "＠" in messages
  int16_t msg_Speed = 0;     // 0 fast, 1 normal, 2 slow, 3 fastest
  int16_t msg_Type = 0;      // 0 manual advance, 1 automatic
  int16_t msg_Timer = 0;     // automatic advance interval, seconds
  int16_t snd_Use = 0;       // 1: sound effects play
  int16_t replay_Mode = 0;   // 1: the chapter was started from the chapter select
};

inline const QString kDefaultHeroName = QStringLiteral("ラファエル");

// The new-game values; the store is not touched.
void ResetSettings(PlaySettings& s);
// The name and the four display settings from the store.
void LoadSettings(PlaySettings& s, const SettingsStore& store);
// The name and the four display settings to the store.
void SaveSettings(const PlaySettings& s, SettingsStore& store);

// The progress: the chapter reached, 0 when nothing is stored.
int16_t ReadChapterNo(const SettingsStore& store);
QString ReadChapterNoText(const SettingsStore& store);
void WriteChapterNo(SettingsStore& store, int chapter);
// The hero's name alone, as the name entry stores it.
void WriteCharaName(SettingsStore& store, const QString& name);

// A stored value converted to a 16-bit number; a report of a bad value names the key.
int16_t ReadStoredNumber(const SettingsStore& store, const QString& key, int default_value);

}  // namespace kw
