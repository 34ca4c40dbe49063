#pragma once

#include <QString>

#include <vector>

namespace kw {

// Katakana as hiragana; everything else as it is. A dictionary's readings are katakana, readers
// of the game learn them in hiragana.
QString ToHiragana(const QString& text);
// Whether `c` is a kanji, which a reading is shown over; 々 repeats one and counts as one.
bool IsKanji(QChar c);
bool HasKanji(const QString& text);
// Whether every character of `text` is kana (or the long vowel mark).
bool IsAllKana(const QString& text);

// A stretch of a word and the reading over it; none over kana.
struct RubyPart {
  QString text;
  QString reading;
};
// A word written `written` and read `reading` (hiragana) in the stretches that show a reading
// over the kanji: the kana it begins and ends with, the same in both, stand by themselves, the
// rest carries the rest of the reading (「鳴った」「なった」 is 鳴 over な, then った).
std::vector<RubyPart> RubyParts(const QString& written, const QString& reading);

}  // namespace kw
