#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kw {

class SettingsStore;

// Where the store keeps the game's values: one application, its sections and their keys. Every
// key the program reads or writes is declared here, once, with the text read when nothing is
// stored; what a value means is the business of the code that reads it.
inline const QString kStoreApp = QStringLiteral("kw_pellimor");

struct StoredKey {
  const char* section;
  const char* key;
  const char* default_text;

  QString Section() const { return QString::fromLatin1(section); }
  QString Key() const { return QString::fromLatin1(key); }
  QString Default() const { return QString::fromUtf8(default_text); }
  // The default of a key that holds a number, as a number. The defaults here are plain digits.
  constexpr int16_t DefaultNumber() const {
    int16_t n = 0;
    for (const char* c = default_text; *c; ++c) n = static_cast<int16_t>(n * 10 + (*c - '0'));
    return n;
  }
};

// The progress, the hero's name and the four display settings of the game itself; their
// defaults are the new game's values.
inline constexpr StoredKey kChapterNo{"setting", "Chapter_no", "0"};
inline constexpr StoredKey kCharaName{"setting", "Chara_nm", "ラファエル"};
inline constexpr StoredKey kMessageSpeed{"setting", "Message_speed", "1"};
inline constexpr StoredKey kMessageType{"setting", "Message_type", "0"};
inline constexpr StoredKey kMessageTimer{"setting", "Message_timer", "3"};
inline constexpr StoredKey kSoundUse{"setting", "Sound_use", "1"};

// The place in a chapter where the last run left off: the chapter, the line of the waiting
// message and a check of the lines up to it. Empty when no place is kept.
inline constexpr StoredKey kResumeChapter{"resume", "Chapter", ""};
inline constexpr StoredKey kResumeLine{"resume", "Line", ""};
inline constexpr StoredKey kResumeCheck{"resume", "Check", ""};

// How the windows reach the screen: "auto" or a zoom factor, and 0 or 1 for the full screen.
inline constexpr StoredKey kZoom{"display", "Zoom", "auto"};
inline constexpr StoredKey kFullScreen{"display", "FullScreen", "0"};

// Where the text feed sends each message shown: 0 or 1 for the clipboard, and the WebSocket
// server's port on the loopback address, 0 for none. The language the story is read in, before
// the player's locale: "en" plays tl/en.po, "ja" the original; empty leaves it to the locale.
inline constexpr StoredKey kTextClipboard{"text", "Clipboard", "0"};
inline constexpr StoredKey kTextWebSocket{"text", "WebSocket", "0"};
inline constexpr StoredKey kTextLanguage{"text", "Language", ""};
// 1: the WebSocket sends each kanji word's reading over it in ruby markup, as HTML.
inline constexpr StoredKey kTextRuby{"text", "Ruby", "0"};

// 1: each kanji word's reading in small kana over it, in the backlog and in short messages.
inline constexpr StoredKey kLookUpReadings{"lookup", "Readings", "0"};

// What skip passes: "read", the messages read before, stopping at the first one not yet read; or
// "all", every message.
inline constexpr StoredKey kSkipMode{"skip", "Mode", "read"};

inline constexpr std::array<const StoredKey*, 15> kStoredKeys = {
    &kChapterNo,  &kCharaName,     &kMessageSpeed,  &kMessageType,  &kMessageTimer,
    &kSoundUse,   &kResumeChapter, &kResumeLine,    &kResumeCheck,  &kZoom,
    &kFullScreen, &kTextClipboard, &kTextWebSocket, &kTextLanguage, &kSkipMode,
};

// The stored text of `key`, or its default.
QString ReadStored(const SettingsStore& store, const StoredKey& key);
void WriteStored(SettingsStore& store, const StoredKey& key, const QString& value);

// Where a report of a bad stored value says it is: `setting Chapter_no="x" in <file>`.
QString StoredValuePlace(const SettingsStore& store, const StoredKey& key, const QString& text);

}  // namespace kw
