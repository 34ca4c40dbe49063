/*
 * Builds HTML line by line: Marked() copies a line from left to right, taking words from the
 * splitter and their stretches from RubyParts().
 */
#include "lookup/ruby_markup.h"

#include "lookup/kana.h"
#include "lookup/word_splitter.h"

#include <QStringList>

namespace kw {

namespace {

QString Marked(const QString& line, const WordSplitter& splitter, const QString& hero_name) {
  QString out;
  int at = 0;
  for (const Word& word : splitter.Split(line, hero_name)) {
    // Blanks between words are in no Word, so they are copied from the line by position.
    out += line.mid(at, word.start - at).toHtmlEscaped();
    at = word.start + word.length;
    if (!word.LooksUp()) {
      out += word.written.toHtmlEscaped();
      continue;
    }
    for (const RubyPart& part : RubyParts(word.written, word.reading)) {
      if (part.reading.isEmpty()) {
        out += part.text.toHtmlEscaped();
      } else {
        // One arg call fills both places, so a "%2" in the text is not filled in turn.
        out += QStringLiteral("<ruby>%1<rt>%2</rt></ruby>")
                   .arg(part.text.toHtmlEscaped(), part.reading.toHtmlEscaped());
      }
    }
  }
  return out + line.mid(at).toHtmlEscaped();
}

}  // namespace

QString RubyMarkup(const QString& text, const WordSplitter& splitter, const QString& hero_name) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) line = Marked(line, splitter, hero_name);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace kw
