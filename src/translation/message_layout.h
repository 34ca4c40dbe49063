#pragma once

#include "scenario/message_window.h"

#include <QFont>
#include <QString>

namespace kw {

// The font a translation is set in: the proportional face of the message font, at its size.
QFont TranslationFont();

// A translated message laid out for the message area: proportionally, broken into rows where
// the Unicode line-breaking rules allow (between words in languages with spaces, with the
// Japanese rules for Japanese), rows as far apart as the game's, as wide as the area; a line
// end in the text starts a new row. A word wider than a row is broken between its characters.
struct LaidOutMessage {
  MessageInstead shown;  // the rows and the font; the speaker is not laid out
  int widest_word = 0;   // pixels of the widest word wider than a row; 0 when all fit

  int Rows() const { return static_cast<int>(shown.rows.size()); }
  // The rows beyond what the area shows whole, and the pixels a word is wider than a row.
  int RowsOver() const;
  int PixelsOver() const;
  bool Fits() const { return RowsOver() == 0 && PixelsOver() == 0; }
};

// The most characters a translated message may have: more than four rows can ever hold, each
// character at least a pixel wide. A longer one is no message of the story: the game shows the
// message as written, and the checker reports it.
inline constexpr qsizetype kMostMessageCharacters = MessageGrid::kWholeRows * MessageGrid::kRight;

LaidOutMessage LayOutMessage(const QString& text, const QFont& font = TranslationFont());

}  // namespace kw
