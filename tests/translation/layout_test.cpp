/*
 * Checks how LayOutMessage breaks a message into rows and reports what does not fit. The tests
 * turn the placed characters back into text and measure it with the font the layout itself chose,
 * so they compare against MessageGrid::kRight and need few fixed pixel numbers. Where a case
 * depends on exact widths, it searches for a fitting text first.
 */
#include "translation/message_layout.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace kw {
namespace {

// A row's text with its blanks put back where the characters leave a gap.
QString RowWithBlanks(const std::vector<PlacedCharacter>& row, const QFontMetricsF& metrics) {
  QString text;
  int right = 0;
  for (const PlacedCharacter& c : row) {
    // The right edge is rounded to a whole pixel, so a gap of one pixel may be mere rounding; only
    // a wider one counts as a blank. A gap before the first character is not restored.
    if (!text.isEmpty() && c.x - right > 1) text += QLatin1Char(' ');
    text += c.text;
    right = c.x + static_cast<int>(metrics.horizontalAdvance(c.text) + 0.5);
  }
  return text;
}

QStringList RowTexts(const LaidOutMessage& laid_out) {
  const QFontMetricsF metrics(laid_out.shown.font);
  QStringList rows;
  for (const auto& row : laid_out.shown.rows) rows << RowWithBlanks(row, metrics);
  return rows;
}

TEST(MessageLayout, KeepsWordsWholeAndFillsEachRowAsFarAsTheNextWordAllows) {
  const QString text = QStringLiteral(
      "Stepping down from the coach, I found a wide square paved with cobblestones. In its "
      "middle a clock tower stood, so tall it seemed to point at the sky.");
  const LaidOutMessage laid_out = LayOutMessage(text);
  const QFontMetricsF metrics(laid_out.shown.font);
  const QStringList rows = RowTexts(laid_out);
  // With a single row the checks between neighbouring rows would never run.
  ASSERT_GE(rows.size(), 2);
  EXPECT_TRUE(laid_out.Fits());
  // No word is parted or lost.
  EXPECT_EQ(rows.join(QLatin1Char(' ')), text);
  for (qsizetype r = 0; r < rows.size(); ++r) {
    const auto& row = laid_out.shown.rows[r];
    EXPECT_EQ(row.front().x, 0);
    // Positions must rise strictly, so no two characters of a row lie on each other.
    for (size_t i = 1; i < row.size(); ++i) EXPECT_GT(row[i].x, row[i - 1].x);
    EXPECT_LE(metrics.horizontalAdvance(rows[r]), MessageGrid::kRight) << rows[r].toStdString();
    // The next row's first word would not have fitted at this row's end.
    if (r + 1 < rows.size()) {
      EXPECT_GT(metrics.horizontalAdvance(rows[r] + QLatin1Char(' ') +
                                          rows[r + 1].section(QLatin1Char(' '), 0, 0)),
                MessageGrid::kRight)
          << rows[r].toStdString();
    }
  }
}

struct Case {
  const char* name;
  QString text;
  int rows;
  int rows_over;
  bool pixels_over;
};

class MessageLayoutCases : public ::testing::TestWithParam<Case> {};

// Only whether pixels run over is compared, since the amount depends on the font's widths.
TEST_P(MessageLayoutCases, CountsRowsAndOverflow) {
  const Case& c = GetParam();
  const LaidOutMessage laid_out = LayOutMessage(c.text);
  EXPECT_EQ(laid_out.Rows(), c.rows) << RowTexts(laid_out).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(laid_out.RowsOver(), c.rows_over);
  EXPECT_EQ(laid_out.PixelsOver() > 0, c.pixels_over);
}

// Four rows fit, so five give one row over. The empty line in "One.\nTwo.\n\nFour." takes a row of
// its own, which makes four. Forty W's offer no place to break, so they are split over two rows
// and counted as pixels over, with no row over. The case names become part of the test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageLayoutCases,
    ::testing::Values(
        Case{"Short", QStringLiteral("Look out!"), 1, 0, false},
        Case{"LineEndStartsARow", QStringLiteral("One.\nTwo.\n\nFour."), 4, 0, false},
        Case{"FiveRowsAreOneTooMany", QStringLiteral("a\nb\nc\nd\ne"), 5, 1, false},
        Case{"AWordWiderThanARowIsBrokenAndCounted", QString(40, QLatin1Char('W')), 2, 0, true},
        Case{"JapaneseBreaksBetweenCharacters",
             QStringLiteral("乗合馬車を降りると、石畳の広場が広がっていた。真ん中には、空を指す"
                            "ように高い時計塔が立っている。"),
             2, 0, false}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// A row that fits without the blank at its end takes its last word: the blank is not drawn.
TEST(MessageLayout, ABlankAtARowsEndTakesNoRoom) {
  const QFontMetricsF metrics(TranslationFont());
  QString row;
  // Looks for two words that just fit a row while one more blank would not. The widths depend on
  // the font, so the lengths are found by trial: for each longer first word, second words of one
  // to seven letters are tried.
  for (int a = 1; a < 200 && row.isEmpty(); ++a) {
    for (int b = 1; b < 8; ++b) {
      const QString words = QString(a, QLatin1Char('a')) + QLatin1Char(' ') + QString(b, 'b');
      if (metrics.horizontalAdvance(words) <= MessageGrid::kRight &&
          metrics.horizontalAdvance(words + QLatin1Char(' ')) > MessageGrid::kRight) {
        row = words;
        break;
      }
    }
  }
  // Without such a pair the test would prove nothing, so it fails here.
  ASSERT_FALSE(row.isEmpty());
  const LaidOutMessage laid_out = LayOutMessage(row + QStringLiteral(" c"));
  EXPECT_EQ(RowTexts(laid_out), (QStringList{row, QStringLiteral("c")}));
  EXPECT_TRUE(laid_out.Fits());
}

TEST(MessageLayout, NeverStartsARowWithAClosingMarkInJapanese) {
  // 34 ideographs fill a row within a character; the 35th place holds the full stop, which
  // must not begin the next row.
  const QString text =
      QString(34, QChar(0x6642)) + QStringLiteral("。") + QString(5, QChar(0x8A08));
  // The text has 34 + 1 + 5 = 40 characters, more than a row holds, so there is a break near the
  // full stop.
  const LaidOutMessage laid_out = LayOutMessage(text);
  for (const auto& row : laid_out.shown.rows) {
    // Calling front() on an empty row would be undefined, so the test stops here first.
    ASSERT_FALSE(row.empty());
    EXPECT_NE(row.front().text, QStringLiteral("。"));
    EXPECT_NE(row.front().text, QStringLiteral("、"));
  }
}

}  // namespace
}  // namespace kw
