/*
 * Checks how the text of a run-time error is made fit to show: control characters written out, and
 * a long text cut in the middle around a count of what is missing. Table rows compare short texts
 * exactly, while the cut tests take the shown text apart with CutOf and hold head, count and tail
 * against the source. The last test raises a real error in a child process, since raising one ends
 * the process, and looks for the line on standard error.
 */
#include "platform/errors/runtime_error.h"
#include "platform/time/virtual_clock.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace kw {
namespace {

using namespace std::string_view_literals;

// The views carry their length, so a row may hold a NUL: u"3,a\0b"sv is five characters, where a
// bare pointer would end after three.
struct Quoted {
  const char* name;
  std::u16string_view text;
  std::u16string_view shown;
};
void PrintTo(const Quoted& quoted, std::ostream* os) {
  *os << quoted.name;
}

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class QuoteForReportShows : public ::testing::TestWithParam<Quoted> {};

TEST_P(QuoteForReportShows, ControlCharactersVisiblyAndEverythingElseAsItIs) {
  EXPECT_EQ(QuoteForReport(Text(GetParam().text)), Text(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuoteForReportShows,
    ::testing::Values(
        Quoted{"ReportLine", u"dat\\00, line 3: 8,1,あ＠"sv, u"dat\\00, line 3: 8,1,あ＠"sv},
        Quoted{"Nul", u"3,a\0b"sv, u"3,a\\0b"sv},  // a NUL would end the line on stderr
        Quoted{"TabCrLf", u"\t\r\n"sv, u"\\t\\r\\n"sv},
        Quoted{"EscSubDel", u"\x1b\x1a\x7f"sv, u"\\x1B\\x1A\\x7F"sv},
        Quoted{"UnicodeBreaks", u"\u0085\u2028"sv, u"\\u0085\\u2028"sv},
        Quoted{"NonAscii", u"\uFFFD\uFF71\U0002000B"sv, u"\uFFFD\uFF71\U0002000B"sv},
        Quoted{"LoneSurrogate", u"\xd800x"sv, u"\\uD800x"sv}),
    [](const ::testing::TestParamInfo<Quoted>& row) { return row.param.name; });

// A long text is shown as its beginning and its end around a mark that counts what is left out.
struct Cut {
  QString head, tail;
  // Stays -1 when the shown text has no mark, so the tests first assert that it is at least 0.
  qsizetype left_out = -1;
};

Cut CutOf(const QString& shown) {
  static const QRegularExpression mark(
      QStringLiteral("\\[\\.\\.\\. ([0-9]+) characters left out \\.\\.\\.\\]"));
  const QRegularExpressionMatch m = mark.match(shown);
  if (!m.hasMatch()) return {};
  return {shown.left(m.capturedStart()), shown.mid(m.capturedEnd()), m.captured(1).toLongLong()};
}

TEST(QuoteForReport, LongTextIsCutInTheMiddleAndSaysHowMuchIsLeftOut) {
  QString text;
  // Running numbers make the stretches of the text differ, so a head or tail taken from the wrong
  // place fails startsWith or endsWith.
  for (int i = 0; text.size() < 1'000'000; ++i) text += QString::number(i) + QLatin1Char(',');
  const QString shown = QuoteForReport(text);
  EXPECT_LT(shown.size(), 400);
  const Cut cut = CutOf(shown);
  ASSERT_GE(cut.left_out, 0) << shown.toStdString();
  EXPECT_GT(cut.head.size(), 100);
  EXPECT_GT(cut.tail.size(), 20);
  EXPECT_TRUE(text.startsWith(cut.head));
  EXPECT_TRUE(text.endsWith(cut.tail));
  EXPECT_EQ(cut.head.size() + cut.left_out + cut.tail.size(), text.size());

  // A text just long enough to be cut still counts right.
  const QString shorter(QuoteForReport(QString(1000, QLatin1Char('x'))));
  EXPECT_EQ(CutOf(shorter).head.size() + CutOf(shorter).left_out + CutOf(shorter).tail.size(),
            1000);
  EXPECT_EQ(QuoteForReport(QString(200, QLatin1Char('x'))), QString(200, QLatin1Char('x')));
}

TEST(QuoteForReport, CutKeepsSurrogatePairsWholeAndEscapesWhatItKeeps) {
  // With one character more before or after, the pairs fall either way across each cut.
  for (const int before : {0, 1})
    for (const int after : {0, 1}) {
      const QString text = QString(before, QLatin1Char('a')) +
                           Text(u"\U0002000B").repeated(50'000) + QString(after, QLatin1Char('z'));
      const Cut cut = CutOf(QuoteForReport(text));
      ASSERT_GE(cut.left_out, 0);
      for (const QString& part : {cut.head, cut.tail}) {
        EXPECT_FALSE(part.front().isLowSurrogate()) << before << after;
        EXPECT_FALSE(part.back().isHighSurrogate()) << before << after;
        EXPECT_FALSE(part.contains(QStringLiteral("\\u"))) << before << after;
      }
      EXPECT_EQ(cut.head.size() + cut.left_out + cut.tail.size(), text.size());
    }
  // The sum of lengths is not checked here: one NUL is shown as two characters, so shown lengths
  // no longer measure the source.
  const Cut nuls = CutOf(QuoteForReport(QString(1'000'000, QChar(0))));
  EXPECT_TRUE(nuls.head.startsWith(QStringLiteral("\\0\\0")));
  EXPECT_FALSE(nuls.head.contains(QChar(0)) || nuls.tail.contains(QChar(0)));
}

// The line on standard error quotes the failing line as the report cuts it, with not a character
// added for the box that follows it, which breaks the long words it shows.
TEST(RaiseError, PrintsTheLineAsItIsBeforeTheBoxShowsIt) {
  const std::string x(1 << 20, 'x');
  // Each quoted part keeps 220 characters before its mark and 60 after. The detail keeps a quote
  // and 219 x, then 59 x and a quote: 1048576 - 278 = 1048298 left out. The place spends 18 of its
  // 220 on the text up to "3," and keeps 202 x, then 60: 1048576 - 262 = 1048314.
  const std::string line = QCoreApplication::applicationName().toStdString() +
                           ": run-time error 13: type mismatch (\"" + std::string(219, 'x') +
                           "[... 1048298 characters left out ...]" + std::string(59, 'x') +
                           "\") at dat\\00, line 2: 3," + std::string(202, 'x') +
                           "[... 1048314 characters left out ...]" + std::string(60, 'x') + "\n";
  EXPECT_EXIT(
      {
        VirtualClock clock;
        SetFatalPresenter(MessageBoxPresenter(clock, QStringLiteral("kw_pellimor")));
        QTimer::singleShot(0, [] {
          // Runs once the modal box turns the event loop. Closing the box lets the child go on to
          // its exit with status 1 instead of waiting for a player.
          if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        const ErrorScope scope(ErrorScope::ScenarioLine(
            QStringLiteral("dat\\00"), 2, QStringLiteral("3,") + QString::fromStdString(x)));
        RaiseError(ErrorKind::TypeMismatch,
                   QStringLiteral("\"%1\"").arg(QString::fromStdString(x)));
      },
      ::testing::ExitedWithCode(1), ::testing::HasSubstr(line));
}

}  // namespace
}  // namespace kw
