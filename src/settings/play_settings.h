#pragma once

#include "settings/stored_keys.h"

#include <QString>

#include <cstdint>

namespace kw {

class SettingsStore;

// The values that describe the current play; owned by the running program for the whole run and
// handed to the windows.
struct PlaySettings {
  int16_t play_Chapter = 0;  // 0 prologue, 1 to 4, 5 epilogue; the stored progress on the title
  QString chara_Name;        // the hero's name, in place of "＠" in messages
  int16_t msg_Speed = 0;     // one of the speeds below
  int16_t msg_Type = 0;      // kManualAdvance or kAutoAdvance
  int16_t msg_Timer = 0;     // automatic advance interval, seconds
  int16_t snd_Use = 0;       // 1: sound effects play
  int16_t replay_Mode = 0;   // 1: the chapter was started from the chapter select
};

// The hero's name of a new game.
inline const QString kDefaultHeroName = kCharaName.Default();

// The typing speeds as msg_Speed holds them. The settings dialog lists them fastest first.
enum : int16_t { kSpeedFast = 0, kSpeedNormal = 1, kSpeedSlow = 2, kSpeedFastest = 3 };
// How the reading goes on after a message, as msg_Type holds it.
enum : int16_t { kManualAdvance = 0, kAutoAdvance = 1 };

// The pause after each typed character: 50, 100 or 150 ms at the timed speeds, none at the
// fastest. A speed below 0, which only an edited store can hold, types like the fastest timed
// speed, and one above 3 like the fastest; a pause is never negative or unbounded.
int TypingPause(int16_t msg_Speed);

// The new-game values, which are the stored keys' defaults; the store is not touched.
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
QString ReadCharaName(const SettingsStore& store);
void WriteCharaName(SettingsStore& store, const QString& name);

// A stored value converted to a 16-bit number; a report of a bad value names the key.
int16_t ReadStoredNumber(const SettingsStore& store, const StoredKey& key);

// The chapter select's reading of the stored progress: the text as a floating-point number, less
// one, to the nearest 16-bit integer (halves to the even one): the index of the last chapter
// button to show. Text that is no number is a type mismatch, a result outside 16 bits an overflow.
int16_t LastUnlockedIndex(const QString& chapter_no);

}  // namespace kw
