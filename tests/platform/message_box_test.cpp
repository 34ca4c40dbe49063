// The game's message boxes as a player sees them: the whole text, every character of it, inside
// the box, and the box, frame and all, on the screen.

#include "platform/errors/runtime_error.h"
#include "platform/time/virtual_clock.h"
#include "platform/widgets/widgets.h"
#include "support/layout.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace kw {
namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// Checks a shown box: its frame on the screen's available area, every control inside the box
// with its caption's ink inside the control, and one label showing the box's text, each of its
// characters, with nothing added but zero-width spaces. Returns that label.
const QLabel* ExpectWholeOnScreen(const QMessageBox& box) {
  const QRect available = box.screen()->availableGeometry();
  EXPECT_TRUE(available.contains(box.frameGeometry()))
      << "frame " << test::Text(box.frameGeometry()) << " on " << test::Text(available);
  const QLabel* shown = nullptr;
  for (const QWidget* control : box.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&box)) continue;
    const char* name = control->metaObject()->className();
    EXPECT_TRUE(test::CaptionFits(*control)) << name;
    const QRect place(control->mapTo(&box, QPoint()), control->size());
    EXPECT_TRUE(box.rect().contains(place))
        << name << " " << test::Text(place) << " in " << test::Text(box.rect());
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label || label->text().isEmpty()) continue;
    EXPECT_EQ(shown, nullptr) << "two labels show text";
    shown = label;
  }
  EXPECT_NE(shown, nullptr) << "no label shows the text";
  if (shown) {
    EXPECT_EQ(QString(shown->text()).remove(kZeroWidthSpace), box.text());
  }
  return shown;
}

struct Box {
  const char* name;
  std::function<std::unique_ptr<QMessageBox>(const QString&)> make;
  QString text;
  bool broken;  // whether a word is too wide for the box and has to be broken
};
void PrintTo(const Box& box, std::ostream* os) {
  *os << box.name;
}

std::unique_ptr<QMessageBox> Message(const QString& text) {
  return MakeMessageBox(QMessageBox::NoIcon, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), text);
}
std::unique_ptr<QMessageBox> Question(const QString& text) {
  return MakeQuestionBox(QStringLiteral("ミルトワ パレッタ"), text, true);
}

class ShownBox : public ::testing::TestWithParam<Box> {};

TEST_P(ShownBox, ShowsItsWholeTextOnTheScreenBreakingOnlyWordsTooWideForIt) {
  const Box& row = GetParam();
  const std::unique_ptr<QMessageBox> box = row.make(row.text);
  box->show();
  const QLabel* shown = ExpectWholeOnScreen(*box);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(box->text(), row.text);
  // A text that fits is shown as it is, as Qt lays it out.
  if (row.broken) {
    EXPECT_TRUE(shown->text().contains(kZeroWidthSpace));
  } else {
    EXPECT_EQ(shown->text(), row.text);
  }
}

// Letters without a space, as wide as most of the screen: Qt makes the box as wide as the word.
const QString kWideWord = QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(3);

INSTANTIATE_TEST_SUITE_P(
    Table, ShownBox,
    ::testing::Values(
        Box{"Version", Message, QStringLiteral("ミルトワ パレッタ Ver.1.10"), false},
        Box{"ResumeQuestion", Question,
            QStringLiteral("前回の続きから読みますか？\n\nリコ「こんにちは、いい天気ですね」"),
            false},
        Box{"LongJapaneseLine", Question,
            QStringLiteral("前回の続きから読みますか？\n\n") +
                QStringLiteral("今日はとてもいい天気なので、みんなで公園へ出かけました。")
                    .repeated(8),
            false},
        Box{"WordQtCanFit", Message, kWideWord + QStringLiteral(" ") + kWideWord, false},
        Box{"WordTooWideForTheScreen", Question,
            QStringLiteral("3,") + QString(200, QLatin1Char('x')) + QStringLiteral(" end"), true},
        Box{"TwoWordsTooWide", Message,
            QString(300, QLatin1Char('7')) + QStringLiteral("\n") +
                QStringLiteral("\\x1B").repeated(100),
            true}),
    [](const ::testing::TestParamInfo<Box>& row) { return row.param.name; });

// The box a fatal error ends the game with, for a scenario line of a megabyte: the report quotes
// the line cut in the middle, and the box shows all of what it quotes.
TEST(FatalReportBox, ShowsAllOfAMegabyteLineAsQuotedOnTheScreen) {
  const QString line = QStringLiteral("3,") + QString(1 << 20, QLatin1Char('x'));
  const FatalReport report{
      ErrorKind::TypeMismatch,
      QuoteForReport(QStringLiteral("\"%1\"").arg(line.mid(2))),
      QuoteForReport(ErrorScope::ScenarioLine(QStringLiteral("dat\\00"), 2, line)),
  };
  ASSERT_TRUE(report.where.contains(QStringLiteral("characters left out")));
  VirtualClock clock;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    ExpectWholeOnScreen(*box);
    // The box's text quotes the report as it stands.
    EXPECT_TRUE(box->text().contains(report.detail));
    EXPECT_TRUE(box->text().endsWith(QStringLiteral("\n\n") + report.where));
    box->accept();
  });
  MessageBoxPresenter(clock, QStringLiteral("kw_pellimor"))(report);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kw
