#include "scenario/runner_fixture.h"

namespace kw::test {
namespace {

// The message window, driven directly: the chapter timer is stopped so only the message runs.
class MessageWindow : public RunnerTest {
 protected:
  void SetUp() override {
    Open();
    window->tm_Start.SetEnabled(false);
  }
  const QImage& Text() const { return window->message.msg1_image.Image(); }
  // Whether any pixel of the rectangle is not the white background.
  bool Inked(QRect r) const {
    r &= Text().rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (Text().pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  }
  bool RowInked(int top, int height = 16) const { return Inked(QRect(0, top, 569, height)); }
};

TEST_F(MessageWindow, MarkerNameAndThreeRows) {
  window->ShowMessage(QStringLiteral("2,,一行目,二行目,三行目"));
  EXPECT_EQ(window->msg0->text(), "");
  EXPECT_FALSE(window->huki->isHidden());
  // In the stage's pixels: inside its sunken border, where the picture is drawn.
  EXPECT_EQ(window->huki->mapTo(window->main, QPoint(0, 0)),
            window->main->contentsRect().topLeft() + QPoint(210, 364));
  EXPECT_TRUE(RowInked(0));
  EXPECT_TRUE(RowInked(18));
  EXPECT_TRUE(RowInked(36));
  EXPECT_FALSE(RowInked(54, 27));
  EXPECT_EQ(clock.SleptMs(), 9 * 100);  // speed 1: 100 ms after each character
}

TEST_F(MessageWindow, MarkerPlaces) {
  for (auto [digit, left] : {std::pair{'1', 10}, {'3', 410}, {'0', -190}, {'9', 1610}}) {
    window->ShowMessage(QString(QChar(digit)) + ",A");
    EXPECT_EQ(window->huki->x(), left) << digit;
  }
}

TEST_F(MessageWindow, TheSpeakerIsShownAsWrittenNeverAsMarkup) {
  game.settings.chara_Name = QStringLiteral("<b>ab</b>");
  window->ShowMessage(QStringLiteral("1,＠"));
  EXPECT_EQ(window->msg0->text(), "<b>ab</b>");
  const QImage shown = window->msg0->grab().toImage();
  int inked_columns = 0;
  for (int x = 0; x < shown.width(); ++x)
    for (int y = 0; y < shown.height(); ++y)
      if (qGray(shown.pixel(x, y)) < 128) {
        ++inked_columns;
        break;
      }
  // Nine characters, the angle brackets and the slash included, not a bold "ab".
  EXPECT_GT(inked_columns, 40);
}

TEST_F(MessageWindow, NameWithoutLinesReturnsAfterOneRoundOfEvents) {
  const qint64 rounds = clock.EventRounds();
  window->ShowMessage(QStringLiteral("1,語り手"));
  EXPECT_EQ(window->msg0->text(), "語り手");
  EXPECT_EQ(clock.SleptMs(), 0);
  EXPECT_EQ(clock.EventRounds(), rounds + 1);
}

TEST_F(MessageWindow, HeroNameReplacesTheMarkerInEveryFieldAfterTheSplit) {
  game.settings.chara_Name = QStringLiteral("ア,イ");
  window->ShowMessage(QStringLiteral("1,＠,＠と＠"));
  EXPECT_EQ(window->msg0->text(), "ア,イ");
  EXPECT_EQ(clock.SleptMs(), 7 * 100);  // one line of seven characters: the comma did not split
  EXPECT_TRUE(RowInked(0));
  EXPECT_FALSE(RowInked(18));
}

TEST_F(MessageWindow, LongLinesAreClippedAtTheRightEdgeButStillTyped) {
  window->ShowMessage("1,A," + QString(40, QChar(0x25A0)));  // forty black squares
  EXPECT_TRUE(Inked(QRect(544, 0, 16, 16)));                 // the 35th cell is whole
  EXPECT_FALSE(Inked(QRect(561, 0, 8, 81)));                 // nothing right of the edge
  EXPECT_EQ(clock.SleptMs(), 40 * 100);
}

TEST_F(MessageWindow, SixRowsFifthCutSixthInvisibleButTyped) {
  window->ShowMessage(QStringLiteral("1,A,■,■,■,■,■,■"));
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(RowInked(18 * row)) << row;
  EXPECT_TRUE(RowInked(72, 9));
  EXPECT_EQ(clock.SleptMs(), 6 * 100);
}

TEST_F(MessageWindow, PauseOfEachSpeed) {
  for (auto [speed, pause] : {std::pair{0, 50}, {1, 100}, {2, 150}, {3, 0}, {-2, 50}, {7, 0}}) {
    game.settings.msg_Speed = static_cast<int16_t>(speed);
    const qint64 start = clock.Now();
    const qint64 rounds = clock.EventRounds();
    window->ShowMessage(QStringLiteral("1,A,メッセージは,このように"));
    EXPECT_EQ(clock.Now() - start, 11 * pause) << speed;
    // Events after every character, or only once per line at the fastest speed.
    EXPECT_EQ(clock.EventRounds() - rounds, 1 + (pause ? 11 : 2)) << speed;
  }
}

TEST_F(MessageWindow, TheNthCharacterAppearsNPausesAfterTheFirst) {
  game.settings.msg_Speed = 1;  // 100 ms
  std::vector<qint64> shown;
  window->message.msg1_image.SetAreaRefreshHandler(
      [this, &shown](const QRect&) { shown.push_back(clock.Now()); });
  // Work between characters delays the next one but not the schedule: 30 ms before the second,
  // 140 ms before the fourth (the fifth, already due, follows at once). A hold-up longer than a
  // pause, as a dialog opened meanwhile gives, starts the count afresh.
  const qint64 t = clock.Now();
  clock.At(t + 100, [this] { clock.Sleep(30); });
  clock.At(t + 300, [this] { clock.Sleep(140); });
  clock.At(t + 600, [this] { clock.Sleep(1000); });
  window->ShowMessage(QStringLiteral("1,A,あいうえおかきく"));
  EXPECT_EQ(shown, (std::vector<qint64>{t, t + 130, t + 200, t + 440, t + 440, t + 500, t + 1600,
                                        t + 1700}));
}

TEST_F(MessageWindow, SpeedChosenInTheDialogDuringTypingAppliesAtOnce) {
  clock.SetIdleHook([this] {
    if (auto* d = FindShown<Form2>()) {
      QTest::mouseClick(d->Option1[3], Qt::LeftButton, {}, QPoint(8, d->Option1[3]->height() / 2));
      QTest::mouseClick(d->Command1, Qt::LeftButton);
      return true;
    }
    return false;
  });
  clock.After(250,
              [this] { QTest::mouseClick(window->main, Qt::LeftButton, {}, QPoint(300, 200)); });
  window->ShowMessage(QStringLiteral("1,A,あいうえおかきくけこ"));
  EXPECT_EQ(clock.Now(), 300);  // three pauses at 100 ms, then none
}

TEST_F(MessageWindow, SecondMessageOverwritesFromTheTopRow) {
  window->ShowMessage(QStringLiteral("1,A,あ,い"));
  window->ShowMessage(QStringLiteral("2,B,う"));
  EXPECT_EQ(window->msg0->text(), "B");
  EXPECT_TRUE(RowInked(18));  // the first message's second row was not cleared
}

TEST_F(MessageWindow, ANulCharacterDrawsNothingButTakesItsCell) {
  game.settings.msg_Speed = 3;
  window->ShowMessage(QStringLiteral("1,A,") + QChar(0) + QStringLiteral("あ"));
  EXPECT_FALSE(Inked(QRect(0, 0, 16, 18)));
  EXPECT_TRUE(Inked(QRect(16, 0, 16, 18)));
}

TEST_F(MessageWindow, OnlyARowThatHoldsACharacterCanOverflow) {
  game.settings.msg_Speed = 3;
  // Row 1822 would start at 18 × 1821 = 32778, past 16 bits; empty rows are never placed.
  window->ShowMessage(QStringLiteral("1,A,あ") + QString(3000, QLatin1Char(',')));
  EXPECT_TRUE(RowInked(0));
  window->ShowMessage(QStringLiteral("1,A") + QString(1821, QLatin1Char(',')) + "x");
  EXPECT_EXIT(window->ShowMessage(QStringLiteral("1,A") + QString(1822, QLatin1Char(',')) + "x"),
              ::testing::ExitedWithCode(1), "overflow");
}

TEST_F(MessageWindow, ClosingDuringTypingStopsAtOnce) {
  clock.After(250, [this] { window->close(); });
  window->ShowMessage(QStringLiteral("1,A,あいうえおかきくけこ"));
  EXPECT_EQ(clock.SleptMs(), 300);
  EXPECT_FALSE(Inked(QRect(3 * 16, 0, 569 - 48, 81)));  // nothing after the third character
}

TEST_F(MessageWindow, Failures) {
  game.settings.msg_Speed = 3;
  EXPECT_EXIT(window->ShowMessage(""), ::testing::ExitedWithCode(1), "type mismatch");
  EXPECT_EXIT(window->ShowMessage("x,A"), ::testing::ExitedWithCode(1), "type mismatch");
  EXPECT_EXIT(window->ShowMessage("1"), ::testing::ExitedWithCode(1), "invalid argument");
  EXPECT_EXIT(window->ShowMessage("1,"), ::testing::ExitedWithCode(1), "subscript out of range");
  EXPECT_EXIT(window->ShowMessage("1,A," + QString(2048, 'x')), ::testing::ExitedWithCode(1),
              "overflow");
  window->ShowMessage("1,A," + QString(2047, 'x'));
}

TEST_F(MessageWindow, FailureInAScenarioNamesTheLine) {
  WriteChapter(0, {"8,1,ok", "9,1"});
  EXPECT_EXIT(
      {
        window->tm_Start.SetEnabled(true);
        clock.Advance(100);
        Press(Qt::Key_Return);
      },
      ::testing::ExitedWithCode(1), "invalid argument.*dat.00, line 2: 9,1");
}

}  // namespace
}  // namespace kw::test
