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
  int16_t msg_Speed = 0;     // one of the speeds below
  int16_t msg_Type = 0;      // kManualAdvance or kAutoAdvance
  int16_t msg_Timer = 0;     // automatic advance interval, seconds
  int16_t snd_Use = 0;       // 1: sound effects play
  int16_t replay_Mode = 0;   // 1: the chapter was started from the chapter select
};

inline const QString kDefaultHeroName = QStringLiteral("ラファエル");

// The typing speeds as msg_Speed holds them. The settings dialog lists them fastest first.
enum : int16_t { kSpeedFast = 0, kSpeedNormal = 1, kSpeedSlow = 2, kSpeedFastest = 3 };
// How the reading goes on after a message, as msg_Type holds it.
enum : int16_t { kManualAdvance = 0, kAutoAdvance = 1 };

// The pause after each typed character: 50, 100 or 150 ms at the timed speeds, none at the
// fastest. A speed below 0, which only an edited store can hold, types like the fastest timed
// speed, and one above 3 like the fastest; a pause is never negative or unbounded.
int TypingPause(int16_t msg_Speed);

// The settings the store keeps, each with its key in the game's section and the text read when
// nothing is stored.
struct StoredSetting {
  const char* key;
  const char* default_text;
  QString Key() const { return QString::fromLatin1(key); }
  QString Default() const { return QString::fromUtf8(default_text); }
};
inline constexpr StoredSetting kChapterNo{"Chapter_no", "0"};
inline constexpr StoredSetting kCharaName{"Chara_nm", "ラファエル"};
inline constexpr StoredSetting kMessageSpeed{"Message_speed", "1"};
inline constexpr StoredSetting kMessageType{"Message_type", "0"};
inline constexpr StoredSetting kMessageTimer{"Message_timer", "3"};
inline constexpr StoredSetting kSoundUse{"Sound_use", "1"};
// Where the store keeps them: the application and its section.
inline const QString kStoreApp = QStringLiteral("kw_pellimor");
inline const QString kStoreSection = QStringLiteral("setting");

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
QString ReadCharaName(const SettingsStore& store);
void WriteCharaName(SettingsStore& store, const QString& name);

// A stored value converted to a 16-bit number; a report of a bad value names the key.
int16_t ReadStoredNumber(const SettingsStore& store, const StoredSetting& setting);

// The chapter select's reading of the stored progress: the text as a floating-point number, less
// one, to the nearest 16-bit integer (halves to the even one): the index of the last chapter
// button to show. Text that is no number is a type mismatch, a result outside 16 bits an overflow.
int16_t LastUnlockedIndex(const QString& chapter_no);

}  // namespace kw
