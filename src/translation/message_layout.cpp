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

  // Lays the paragraph out in one pass over its break positions: each row takes words as far as
  // the next would not fit. A word wider than a row fills rows between its graphemes, and its
  // rest begins the next row.
  void LayOutParagraph(const QString& paragraph, LaidOutMessage& out) const {
    if (paragraph.isEmpty()) {
      out.shown.rows.emplace_back();
      return;
    }
    const std::vector<qsizetype> breaks = BreakPositions(paragraph);
    qsizetype row_start = 0, fitting = 0;
    const auto row_text = [&](qsizetype end) { return paragraph.mid(row_start, end - row_start); };
    for (size_t next = 0; next < breaks.size();) {
      const qsizetype at = breaks[next];
      if (Width(row_text(at)) <= kRowWidth) {
        fitting = at;
        ++next;
      } else if (fitting > row_start) {
        AddRow(row_text(fitting), out);
        row_start = fitting;
      } else {
        const QString word = row_text(at);
        out.widest_word = std::max(out.widest_word, static_cast<int>(std::ceil(Width(word))));
        row_start += BreakWord(word, out);
        fitting = row_start;
      }
    }
    AddRow(row_text(paragraph.size()), out);
  }

 private:
  // Fills rows with the graphemes of a word wider than a row, each as far as it goes; gives the
  // length of what went into them. The rest, which fits a row, begins the next.
  qsizetype BreakWord(const QString& word, LaidOutMessage& out) const {
    qsizetype used = 0;
    QString row;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype from = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
      const QString g = word.mid(from, at - from);
      from = at;
      if (!row.isEmpty() && Width(row + g) > kRowWidth) {
        AddRow(row, out);
        used += row.size();
        row.clear();
      }
      row += g;
    }
    return used;
  }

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
