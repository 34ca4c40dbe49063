#pragma once

#include <QString>

namespace kw {

class WordSplitter;

// `text` as HTML with each kanji word's reading over it in ruby markup,
// `<ruby>時計<rt>とけい</rt></ruby>の町`, for pages that show what they are sent as HTML: the
// kana a word begins or ends with stand outside the ruby, and everything else is escaped as
// HTML text, so a message never adds markup of its own. The hero's name gets no reading.
QString RubyMarkup(const QString& text, const WordSplitter& splitter, const QString& hero_name);

}  // namespace kw
