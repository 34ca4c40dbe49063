/*
 * Breaks a translated text into rows and gives each visible character its pixel position.
 * LayOutMessage splits the text at line ends and hands each paragraph to Layout, which fills rows
 * greedily up to the last break that fits and cuts a word only when it is wider than a row by
 * itself. Both paths put their rows into the same LaidOutMessage, whose RowsOver and PixelsOver
 * then tell how far the text exceeds the area.
 */
#include "translation/message_layout.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace kw {

namespace {

constexpr int kRowWidth = MessageGrid::kRight;

// The positions after which a row may end, in order, the text's end last.
std::vector<qsizetype> BreakPositions(const QString& text) {
  std::vector<qsizetype> breaks;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
    breaks.push_back(at);
  // The text's end is added even for an empty text, so callers can rely on at least one position.
  if (breaks.empty() || breaks.back() != text.size()) breaks.push_back(text.size());
  return breaks;
}

// The text's graphemes, each drawn as one character.
QStringList Graphemes(const QString& text) {
  QStringList graphemes;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype from = 0;
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
    graphemes.append(text.mid(from, at - from));
    from = at;
  }
  return graphemes;
}

class Layout {
 public:
  explicit Layout(const QFont& font) : metrics_(font) {}

  // The width of `text` as a row shows it: blanks at its end take no room.
  double Width(const QString& text) const {
    // A break lies after the blanks that follow a word; if they counted, a word that just fits
    // would be refused for its own trailing blank.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) --end;
    return metrics_.horizontalAdvance(text.left(end));
  }

  void AddRow(const QString& text, LaidOutMessage& out) const {
    std::vector<PlacedCharacter> row;
    QString before;
    for (const QString& g : Graphemes(text)) {
      // Measuring the whole text before the character rounds only once, so errors do not add up:
      // with advances of 6.4 the third character stands at 13, not at 6 + 6 = 12. Blanks are not
      // placed but still move what follows.
      if (!g.front().isSpace())
        row.push_back({g, static_cast<int>(std::lround(metrics_.horizontalAdvance(before)))});
      before += g;
    }
    out.shown.rows.push_back(std::move(row));
  }

  // A word wider than a row, broken between its graphemes; the rest begins the next row.
  QString BreakWord(const QString& word, LaidOutMessage& out) const {
    const QStringList graphemes = Graphemes(word);
    QString row;
    for (const QString& g : graphemes) {
      // The first grapheme is taken even when it is wider than the row; otherwise nothing would be
      // consumed and LayOutParagraph would never end.
      if (!row.isEmpty() && Width(row + g) > kRowWidth) break;
      row += g;
    }
    AddRow(row, out);
    return word.mid(row.size());
  }

  void LayOutParagraph(const QString& paragraph, LaidOutMessage& out) const {
    if (paragraph.isEmpty()) {
      out.shown.rows.emplace_back();
      return;
    }
    QString rest = paragraph;
    while (!rest.isEmpty()) {
      const std::vector<qsizetype> breaks = BreakPositions(rest);
      qsizetype fitting = 0;
      for (const qsizetype at : breaks) {
        if (Width(rest.left(at)) > kRowWidth) break;
        fitting = at;
      }
      if (fitting > 0) {
        AddRow(rest.left(fitting), out);
        rest = rest.mid(fitting);
        continue;
      }
      const QString word = rest.left(breaks.front());
      // Rounded up so that a fraction too much still counts: 0.2 pixels over the row gives
      // PixelsOver 1, and Fits is false although the word gets broken.
      out.widest_word = std::max(out.widest_word, static_cast<int>(std::ceil(Width(word))));
      // The cut word's remainder is joined to the text after it, so following words can share its
      // last row.
      rest = BreakWord(word, out) + rest.mid(breaks.front());
    }
  }

 private:
  QFontMetricsF metrics_;
};

}  // namespace

QFont TranslationFont() {
  return GameFont(kPGothic, 12);
}

int LaidOutMessage::RowsOver() const {
  return std::max(0, Rows() - MessageGrid::kWholeRows);
}

int LaidOutMessage::PixelsOver() const {
  return std::max(0, widest_word - kRowWidth);
}

LaidOutMessage LayOutMessage(const QString& text, const QFont& font) {
  LaidOutMessage out;
  out.shown.font = font;
  const Layout layout(font);
  // Empty parts are kept: "a\n\nb" gives three rows with the middle one empty, and an empty text
  // gives one empty row.
  for (const QString& paragraph : text.split(QLatin1Char('\n')))
    layout.LayOutParagraph(paragraph, out);
  return out;
}

}  // namespace kw
