/*
 * Sorts characters into kana and kanji by their Unicode ranges, turns katakana into hiragana, and
 * uses both to decide which stretch of a word carries its reading.
 */
#include "lookup/kana.h"

namespace kw {

namespace {

constexpr char16_t kKatakanaFirst = u'\u30A1';  // ァ
// ヴ: the last katakana with a hiragana of its own (ゔ).
constexpr char16_t kKatakanaLastWithHiragana = u'\u30F4';
// ト U+30C8 becomes と U+3068.
constexpr char16_t kKanaStep = 0x60;  // ァ - ぁ

bool IsKana(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'\u3041' && u <= u'\u309F') || (u >= u'\u30A0' && u <= u'\u30FF');
}

}  // namespace

// Replaces unit by unit, so the result has the same length and positions; RubyParts() needs that
// to compare `kana` with `written` by index.
QString ToHiragana(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // ヵ and ヶ have no hiragana of their own in common use; ヶ reads か, left to the reading.
    if (u >= kKatakanaFirst && u <= kKatakanaLastWithHiragana) c = QChar(char16_t(u - kKanaStep));
  }
  return out;
}

bool IsKanji(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'\u4E00' && u <= u'\u9FFF') || (u >= u'\u3400' && u <= u'\u4DBF') ||
         (u >= u'\uF900' && u <= u'\uFAFF') || u == u'\u3005';
}

bool HasKanji(const QString& text) {
  for (QChar c : text)
    if (IsKanji(c)) return true;
  return false;
}

bool IsAllKana(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!IsKana(c)) return false;
  return true;
}

std::vector<RubyPart> RubyParts(const QString& written, const QString& reading) {
  if (!HasKanji(written) || reading.isEmpty()) return {{written, {}}};
  const QString kana = ToHiragana(written);
  qsizetype head = 0;
  while (head < written.size() && head < reading.size() && !IsKanji(written[head]) &&
         kana[head] == reading[head])
    ++head;
  // Counted within what the head left, so no kana of the reading serves both ends. 「お父さん」 read
  // 「おとうさん」 has head 1 and tail 2, which leaves 父 with とう.
  qsizetype tail = 0;
  while (tail < written.size() - head && tail < reading.size() - head &&
         !IsKanji(written[written.size() - 1 - tail]) &&
         kana[kana.size() - 1 - tail] == reading[reading.size() - 1 - tail])
    ++tail;
  std::vector<RubyPart> parts;
  if (head > 0) parts.push_back({written.left(head), {}});
  // The text of this part is never empty: a kanji stops both counts, and the check at the top made
  // sure there is one.
  parts.push_back({written.mid(head, written.size() - head - tail),
                   reading.mid(head, reading.size() - head - tail)});
  if (tail > 0) parts.push_back({written.right(tail), {}});
  return parts;
}

}  // namespace kw
