/*
 * Covers the settings dialog from the settings it opens with, through the previews under the
 * pointer, to what OK stores. Tests set game.settings before they build the dialog, since its
 * constructor reads them, and compare the store's write list afterwards. All timing runs on the
 * virtual clock: a preview keeps control until it ends, so anything meant to happen during it,
 * whether a probe of the text or another pointer move, must be scheduled with clock.At before
 * PointAt starts it. Modal runs are played by DialogPlayer steps.
 */
#include "menus/form2.h"
#include "menus/dialog_player.h"
#include "support/game_fixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace kw::test {
namespace {

class Form2Test : public GameFixture {
 protected:
  // Must run before the dialog is built to have an effect on it. The values are not checked here,
  // which lets the death test pass bad ones.
  void Choose(int speed, int type, int timer, int snd) {
    game.settings.msg_Speed = static_cast<int16_t>(speed);
    game.settings.msg_Type = static_cast<int16_t>(type);
    game.settings.msg_Timer = static_cast<int16_t>(timer);
    game.settings.snd_Use = static_cast<int16_t>(snd);
  }

  // Which button of a set is chosen, or -1.
  template <size_t N>
  static int Chosen(const std::array<QRadioButton*, N>& set) {
    for (size_t i = 0; i < N; ++i)
      if (set[i]->isChecked()) return static_cast<int>(i);
    return -1;
  }

  // The explanation area's text at each of `times` ms after `start`, as the player would read it.
  void SampleAt(qint64 start, const std::vector<qint64>& times, Form2& dialog,
                std::vector<QString>& seen) {
    // Sized before anything is scheduled, because the actions write to seen[i] later. The caller
    // must keep both `seen` and the dialog alive, and the vector at this size, until the last time
    // has passed.
    seen.assign(times.size(), QString());
    for (size_t i = 0; i < times.size(); ++i)
      clock.At(start + times[i], [&dialog, &seen, i] { seen[i] = dialog.Label4->text(); });
  }

  // The full list of writes OK makes, in order; comparing it whole also catches an extra, missing
  // or reordered write. `snd` is the stored value, 1 for on and 0 for off, not the button's index.
  std::vector<QString> SaveWrites(const QString& name, int speed, int type, int timer, int snd) {
    return {"setting/Chara_nm=" + name, QStringLiteral("setting/Message_speed=%1").arg(speed),
            QStringLiteral("setting/Message_type=%1").arg(type),
            QStringLiteral("setting/Message_timer=%1").arg(timer),
            QStringLiteral("setting/Sound_use=%1").arg(snd)};
  }
};

// The first four are settings as stored, the last three the button expected to be chosen in each
// set.
struct LoadCase {
  int speed, type, timer, sound;
  int speed_option, type_option, sound_option;
};

TEST_F(Form2Test, OpensCentredWithTheCurrentSettingsChosen) {
  const LoadCase cases[] = {
      {3, 1, 7, 0, 3, 1, 1},   // "最速", "オート", 7, "OFF"
      {1, 0, 3, 1, 1, 0, 0},   // the new-game values
      {0, 0, 1, 2, 0, 0, 0},   // a stored sound value of 2 shows ON
      {2, 1, 10, -1, 2, 1, 0}  // any sound value but 0 shows ON
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " sound " << c.sound);
    Choose(c.speed, c.type, c.timer, c.sound);
    Form2 dialog(game);
    dialog.show();
    EXPECT_EQ(Chosen(dialog.Option1), c.speed_option);
    EXPECT_EQ(Chosen(dialog.Option2), c.type_option);
    EXPECT_EQ(Chosen(dialog.Option3), c.sound_option);
    EXPECT_EQ(dialog.VScroll1->value(), c.timer);
    EXPECT_EQ(dialog.lbl_Interval->text(), QString::number(c.timer));
    EXPECT_EQ(dialog.Label4->text(), QString());
    // The outer frame is what must be centred on the usable part of the screen, so a title bar or
    // task bar counts.
    EXPECT_EQ(dialog.frameGeometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
  }
  EXPECT_TRUE(store.Writes().empty());
}

TEST_F(Form2Test, OptionCaptionsStandWhiteOnTheBrownOfThePaper) {
  Form2 dialog(game);
  dialog.show();
  const QImage image = dialog.grab().toImage();
  const QRect option(dialog.Option3[1]->mapTo(&dialog, QPoint(0, 0)), dialog.Option3[1]->size());
  // The far right of the "OFF" button holds no caption: only its brown background.
  EXPECT_EQ(image.pixel(option.right() - 1, option.center().y()), qRgb(179, 139, 115));
  // Each pixel that is exactly white adds 1. More than ten are asked for, so that a few stray ones
  // do not pass for a caption.
  int white = 0;
  for (int x = option.left(); x <= option.right(); ++x)
    for (int y = option.top(); y <= option.bottom(); ++y)
      white += image.pixel(x, y) == qRgb(255, 255, 255);
  EXPECT_GT(white, 10);
}

TEST_F(Form2Test, EnterOnTheFocusedOkPressesItAndEnterElsewhereDoesNot) {
  Form2 dialog(game);
  dialog.show();
  dialog.Option1[0]->setFocus();
  QTest::keyClick(dialog.Option1[0], Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  dialog.Command1->setFocus();
  QTest::keyClick(dialog.Command1, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  // Still 1, the value the dialog opened with: giving button 0 the focus did not choose it.
  EXPECT_EQ(Stored("Message_speed"), "1");
}

// The index order is not the order on screen. Index 3, "最速", stands leftmost, followed by 0, 1 and
// 2.
TEST_F(Form2Test, SpeedButtonsRunFromFastestToSlowest) {
  Form2 dialog(game);
  const QStringList captions = {"速い", "普通", "遅い", "最速"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.Option1[i]->text(), captions[i]);
  EXPECT_LT(dialog.Option1[3]->x(), dialog.Option1[0]->x());
  EXPECT_LT(dialog.Option1[0]->x(), dialog.Option1[1]->x());
  EXPECT_LT(dialog.Option1[1]->x(), dialog.Option1[2]->x());
}

TEST_F(Form2Test, OkWithoutChangesStoresTheSameValuesWithTheName) {
  Choose(3, 1, 7, 0);
  // The blanks must come through to the store unchanged, although the dialog offers no way to edit
  // the name.
  game.settings.chara_Name = QStringLiteral("  ケン ");
  Form2 dialog(game);
  DialogPlayer player(clock);
  player.Then([&] { Click(dialog.Command1); });
  clock.ShowModal(dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(store.Writes(), SaveWrites("  ケン ", 3, 1, 7, 0));
}

// The choices live in the controls until OK is pressed. The last step therefore checks that the
// settings still hold 1 and 0 and nothing is written, just before it clicks OK.
TEST_F(Form2Test, OkTakesTheChoicesOverOnlyWhenPressed) {
  Form2 dialog(game);
  DialogPlayer player(clock);
  player.Then([&] { ClickOption(dialog.Option1[2]); })
      .Then([&] { ClickOption(dialog.Option2[1]); })
      .Then([&] {
        Click(dialog.VScroll1, {8, 13});
      })  // the lower arrow, twice: 3 -> 5
      .Then([&] {
        Click(dialog.VScroll1, {8, 13});
      })
      .Then([&] { ClickOption(dialog.Option3[1]); })
      .Then([&] {
        EXPECT_EQ(game.settings.msg_Speed, 1);
        EXPECT_EQ(game.settings.msg_Type, 0);
        EXPECT_TRUE(store.Writes().empty());
        Click(dialog.Command1);
      });
  clock.ShowModal(dialog);
  EXPECT_EQ(game.settings.msg_Speed, 2);
  EXPECT_EQ(game.settings.msg_Type, 1);
  EXPECT_EQ(game.settings.msg_Timer, 5);
  EXPECT_EQ(game.settings.snd_Use, 0);
  EXPECT_EQ(store.Writes(), SaveWrites("ラファエル", 2, 1, 5, 0));
}

// Closing the window in another way than by OK drops the choices made, even though two buttons
// were changed.
TEST_F(Form2Test, ClosingByTheWindowSystemChangesAndStoresNothing) {
  Form2 dialog(game);
  DialogPlayer player(clock);
  player.Then([&] { ClickOption(dialog.Option1[3]); })
      .Then([&] { ClickOption(dialog.Option2[1]); })
      .Then([&] { dialog.close(); });
  clock.ShowModal(dialog);
  EXPECT_EQ(game.settings.msg_Speed, 1);
  EXPECT_EQ(game.settings.msg_Type, 0);
  EXPECT_TRUE(store.Writes().empty());
}

// The upper arrow and the Up key lower the value by 1, the lower arrow and Down raise it. At 1 and
// at 10 a further click changes nothing, and the label follows the value in each case.
TEST_F(Form2Test, TheSpinnerStaysWithinOneToTen) {
  struct Case {
    int start;
    const char* action;
    int expected;
  };
  const Case cases[] = {{1, "upper", 1}, {10, "lower", 10}, {5, "upper", 4},
                        {5, "lower", 6}, {5, "key up", 4},  {5, "key down", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.action);
    game.settings.msg_Timer = static_cast<int16_t>(c.start);
    Form2 dialog(game);
    dialog.show();
    // Made a std::string so that == compares the text and not the addresses of two literals.
    const std::string action = c.action;
    if (action == "upper") Click(dialog.VScroll1, {8, 3});
    if (action == "lower") Click(dialog.VScroll1, {8, 13});
    if (action == "key up") QTest::keyClick(dialog.VScroll1, Qt::Key_Up);
    if (action == "key down") QTest::keyClick(dialog.VScroll1, Qt::Key_Down);
    EXPECT_EQ(dialog.VScroll1->value(), c.expected);
    EXPECT_EQ(dialog.lbl_Interval->text(), QString::number(c.expected));
  }
}

// The pause per character is 50, 100 or 150 ms for buttons 0, 1 and 2, so the 17 characters take
// 850, 1700 or 2550 ms.
TEST_F(Form2Test, EachTimedSpeedWritesTheSampleOutAtItsOwnPace) {
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "Option1(" << index << ")");
    const int pause = (index + 1) * 50;
    Form2 dialog(game);
    dialog.show();
    const qint64 start = clock.Now();
    const qint64 slept = clock.SleptMs();
    // Character k shows from (k - 1) pauses after the start until k pauses after it.
    std::vector<qint64> times;
    std::vector<QString> expected;
    // Two probes bracket each character's span. For button 0 and k = 2 they fall at 51 and 100 ms
    // and both must read two characters; the probe at 100 runs before the third is written.
    for (int k = 1; k <= 17; ++k) {
      times.push_back((k - 1) * pause + 1);
      expected.push_back(Form2::kSample.left(k));
      times.push_back(k * pause);
      expected.push_back(Form2::kSample.left(k));
    }
    std::vector<QString> seen;
    SampleAt(start, times, dialog, seen);
    PointAt(dialog.Option1[index]);
    EXPECT_EQ(seen, expected);
    // The whole time slept must match, so a pause that is missing after the last character, or one
    // too many, is caught.
    EXPECT_EQ(clock.SleptMs() - slept, 17 * pause);
    EXPECT_EQ(dialog.preview_Busy, 0);
    // A still pointer leaves the full sentence.
    clock.Advance(5000);
    EXPECT_EQ(dialog.Label4->text(), Form2::kSample);
  }
}

// The first preview has already left the full sentence, so finding a single character 1 ms after
// the second move proves that it started over. The second point differs from the first because a
// move to the same place would not count.
TEST_F(Form2Test, APointerThatKeepsMovingReplaysThePreview) {
  Form2 dialog(game);
  dialog.show();
  PointAt(dialog.Option1[0], {8, 8});
  std::vector<QString> seen;
  SampleAt(clock.Now(), {1}, dialog, seen);
  PointAt(dialog.Option1[0], {9, 8});
  EXPECT_EQ(seen[0], Form2::kSample.left(1));
  EXPECT_EQ(dialog.Label4->text(), Form2::kSample);
}

TEST_F(Form2Test, SpeedButtonsAreIgnoredWhileAPreviewRuns) {
  Form2 dialog(game);
  dialog.show();
  const qint64 start = clock.Now();
  const qint64 slept = clock.SleptMs();
  clock.At(start + 200, [&] { PointAt(dialog.Option1[1]); });  // "普通"
  clock.At(start + 300, [&] { PointAt(dialog.Option1[3]); });  // "最速"
  std::vector<QString> seen;
  SampleAt(start, {201, 301, 400}, dialog, seen);
  PointAt(dialog.Option1[0]);  // "速い"
  // With 50 ms per character, 201 ms falls in the fifth, 301 in the seventh, and 400 is the last
  // moment of the eighth. The pace is unbroken by the two moves, and the 850 ms below leave no
  // room for a second preview.
  EXPECT_EQ(seen, (std::vector<QString>{Form2::kSample.left(5), Form2::kSample.left(7),
                                        Form2::kSample.left(8)}));
  EXPECT_EQ(clock.SleptMs() - slept, 850);
  EXPECT_EQ(dialog.Label4->text(), Form2::kSample);

  // The pointer already rests at (8, 8) on this button since the move at 300 ms, so another point
  // is needed for it to be noticed.
  PointAt(dialog.Option1[3], {9, 9});
  EXPECT_EQ(dialog.Label4->text(), Form2::kAtOnce);
}

TEST_F(Form2Test, AModeButtonDuringAPreviewShowsItsTextUntilTheNextStep) {
  Form2 dialog(game);
  dialog.show();
  const qint64 start = clock.Now();
  QString during;
  clock.At(start + 200, [&] {
    PointAt(dialog.Option2[1]);
    // Read inside the action, because the preview's next step, due at the same 200 ms, overwrites
    // the text with five characters.
    during = dialog.Label4->text();
  });
  std::vector<QString> seen;
  SampleAt(start, {201}, dialog, seen);
  PointAt(dialog.Option1[0]);
  EXPECT_EQ(during, Form2::kAuto);
  EXPECT_EQ(seen[0], Form2::kSample.left(5));
  EXPECT_EQ(dialog.Label4->text(), Form2::kSample);
}

// The preview is on the slow button, at 150 ms per character. "最速" is chosen at 150 ms and OK
// clicked at 300, just before the third character, so two characters remain and speed 3 is stored,
// not that of the button being previewed.
TEST_F(Form2Test, OkDuringAPreviewStoresTheChoicesAtThatMomentAndClosesAtOnce) {
  Form2 dialog(game);
  DialogPlayer player(clock);
  qint64 start = 0;
  player.Then([&] {
    // Taken inside the step, since the preview begins only once the modal loop is running.
    start = clock.Now();
    clock.At(start + 150, [&] { ClickOption(dialog.Option1[3]); });
    clock.At(start + 300, [&] { Click(dialog.Command1); });
    PointAt(dialog.Option1[2]);  // "遅い": 2550 ms if left to run
  });
  clock.ShowModal(dialog);
  EXPECT_EQ(clock.Now() - start, 300);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.Label4->text(), Form2::kSample.left(2));
  EXPECT_EQ(dialog.preview_Busy, 0);
  EXPECT_EQ(game.settings.msg_Speed, 3);
  EXPECT_EQ(store.Writes(), SaveWrites("ラファエル", 3, 0, 3, 1));
  // Nothing the preview left behind brings the dialog back.
  clock.Advance(5000);
  EXPECT_FALSE(dialog.isVisible());
}

// The rows of `image` on which dark text is drawn, grouped into runs of consecutive rows.
int TextLines(const QImage& image) {
  // Counts the changes from a light row to a dark one: dark rows 5 to 14 and 20 to 29 give 2.
  // Lines must be separated by at least one row without dark pixels to be told apart.
  int lines = 0;
  bool in_line = false;
  // Leave out the border.
  for (int y = 2; y < image.height() - 2; ++y) {
    bool dark = false;
    // A row is dark as soon as one pixel is below mid-grey, and the scan of that row stops there.
    for (int x = 2; x < image.width() - 2 && !dark; ++x) dark = qGray(image.pixel(x, y)) < 128;
    if (dark && !in_line) ++lines;
    in_line = dark;
  }
  return lines;
}

TEST_F(Form2Test, ModeButtonsExplainTheModesWrappedToTheArea) {
  Form2 dialog(game);
  dialog.show();
  PointAt(dialog.Option2[0]);
  EXPECT_EQ(dialog.Label4->text(), Form2::kManual);
  // Two lines of text, the second too long for the area and wrapped onto a third.
  EXPECT_EQ(TextLines(dialog.Label4->grab().toImage()), 3);
  PointAt(dialog.Option2[1]);
  EXPECT_EQ(dialog.Label4->text(), Form2::kAuto);
}

using Form2DeathTest = Form2Test;

// Each row has one value out of range, so the report must name the control that value belongs to.
// The sound stays at 1 because it has no invalid value. The patterns need to match only part of
// the message, which is why the last two can stop after the number.
TEST_F(Form2DeathTest, SettingsOutsideTheChoicesEndTheProgram) {
  struct Case {
    int speed, type, timer;
    const char* report;
  };
  const Case cases[] = {{4, 0, 3, "subscript out of range \\(Option1\\(4\\)\\)"},
                        {-1, 0, 3, "subscript out of range \\(Option1\\(-1\\)\\)"},
                        {1, 2, 3, "subscript out of range \\(Option2\\(2\\)\\)"},
                        {1, 0, 11, "invalid argument \\(VScroll1.Value = 11"},
                        {1, 0, 0, "invalid argument \\(VScroll1.Value = 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    Choose(c.speed, c.type, c.timer, 1);
    // Building the dialog is enough to end the program. It happens in a child process, so the loop
    // goes on to the next row.
    EXPECT_EXIT(Form2 dialog(game), ::testing::ExitedWithCode(1), c.report);
  }
}

}  // namespace
}  // namespace kw::test
