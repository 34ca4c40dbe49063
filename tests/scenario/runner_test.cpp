/*
 * Plays chapters through the game window on the virtual clock and checks when a message appears,
 * what moves the reading on and what is written to the settings store when a chapter ends. Tests
 * mostly write the chapter lines and set the settings first, then open the window and move the
 * clock, because the chapter is read 100 ms after opening. The idle hook set by Open answers
 * dialogs that come up; tests that need their own timing replace it after that call. Runs that
 * must fail happen in a child process and are judged by exit code and message.
 */
#include "scenario/runner_fixture.h"
#include "support/address_space.h"
#include "support/game_keys.h"

#include <cstdlib>

namespace kw::test {
namespace {

using Runner = RunnerTest;

TEST_F(Runner, PrologueBeginsAfter100MsWithAClearMessageArea) {
  WriteChapter(0, {"8,1,A,x"});
  Open();
  clock.Advance(99);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(window->msg0->text(), "");
  clock.Advance(1);
  EXPECT_TRUE(Waiting());
  EXPECT_TRUE(window->KeyPreview);
}

TEST_F(Runner, KeysWhileAMessageWaits) {
  // Open makes a new window for each key, so every key meets A still waiting, whatever the key
  // before it did.
  for (const GameKey& c : kGameKeys) {
    WriteChapter(0, {"8,1,A,x", "8,1,B,y"});
    Open();
    clock.Advance(100);
    Press(c.key, c.modifiers);
    EXPECT_EQ(window->msg0->text(), c.advances ? "B" : "A") << c.key;
    window->close();
  }
}

TEST_F(Runner, KeysDuringAPauseDoNothingAndTheMarkClickAdvances) {
  WriteChapter(0, {"0,2", "8,1,A,x", "8,1,B,y"});
  Open();
  clock.Advance(1000);
  Press(Qt::Key_Return);
  Press(Qt::Key_Space);
  EXPECT_EQ(window->msg0->text(), "");
  // The chapter starts at 100 ms and pauses for 2 seconds, so 1000 + 1100 reaches 2100, the moment
  // the pause ends.
  clock.Advance(1100);
  EXPECT_EQ(window->msg0->text(), "A");
  QTest::mouseClick(window->lbl_Next, Qt::LeftButton);
  EXPECT_EQ(window->msg0->text(), "B");
}

TEST_F(Runner, AutoAdvanceAfterTheChosenInterval) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y"});
  game.settings.msg_Type = 1;
  // Counted in seconds: 2 gives an interval of 2000 ms, so A still stands after 1999.
  game.settings.msg_Timer = 2;
  Open();
  clock.Advance(100);
  EXPECT_TRUE(window->tm_Auto.Enabled());
  EXPECT_EQ(window->tm_Auto.Interval(), 2000);
  clock.Advance(1999);
  EXPECT_EQ(window->msg0->text(), "A");
  clock.Advance(1);
  EXPECT_EQ(window->msg0->text(), "B");
}

TEST_F(Runner, NewGamePlaysFromThePrologueToTheEpilogue) {
  for (int c = 0; c <= 5; ++c) WriteChapter(c, {"D", "8,1,A,x"});
  Store("Chapter_no", "5");  // a new game writes its own progress over the stored one
  Form1& w = Open();
  QStringList progress;
  // Replaces the hook set by Open, so it has to call AnswerDialogs itself or the dialogs would
  // stay open. The stored progress is noted before the key press that ends the chapter, which is
  // why the first entry is still the old 5.
  clock.SetIdleHook([&] {
    if (AnswerDialogs()) return true;
    if (Waiting()) {
      progress << Stored("Chapter_no");
      Press(Qt::Key_Return);
      return true;
    }
    if (!w.pic_end->isHidden()) {
      w.close();
      return true;
    }
    return false;
  });
  clock.ShowModal(w);
  EXPECT_EQ(progress, QStringList({"5", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(settings_dialogs, 1);  // once, after the prologue
  EXPECT_EQ(Stored("Chapter_no"), "5");
  EXPECT_EQ(Stored("Message_speed"), "1");
  EXPECT_EQ(Stored("Chara_nm"), "ラファエル");
}

TEST_F(Runner, ASettingsDialogClosedWhileTheReadingRunsBeneathItDoesNotBlockTheNext) {
  // The pause ends under the dialog of the first click, so the typing runs inside its loop;
  // after OK that loop is still on the stack until the message is typed.
  WriteChapter(0, {"0,1", "9,1,A,abcdefghij", "8,1,B,x"});
  Form1& w = Open();
  // Without the automatic OK, each dialog stays open until its answer at 1500 or 1900. The pause
  // runs from 100 to 1100 and ten characters at 100 ms take until about 2100, so the click at 1800
  // falls within the typing.
  clock.SetIdleHook({});
  int answered = 0;
  auto click_stage = [&] { QTest::mouseClick(w.main, Qt::LeftButton, {}, QPoint(300, 200)); };
  auto answer = [&] {
    if (auto* d = FindShown<Form2>()) {
      ++answered;
      QTest::mouseClick(d->Command1, Qt::LeftButton);
    }
  };
  clock.At(500, click_stage);
  clock.At(1500, answer);
  clock.At(1800, click_stage);
  clock.At(1900, answer);
  clock.At(6000, [&] { w.close(); });
  clock.ShowModal(w);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(w.msg0->text(), "B");
}

TEST_F(Runner, EpilogueEndShowsTheEndPanelAndReadsNothingMore) {
  WriteChapter(5, {"8,1,A,x"});
  game.settings.play_Chapter = 5;
  Open();
  clock.Advance(100);
  Press(Qt::Key_Return);
  EXPECT_FALSE(window->pic_end->isHidden());
  EXPECT_EQ(window->Label3->text(), "Fin.");
  EXPECT_EQ(window->Label1->text(), "Thank you for your playing.");
  // The whole run writes just the chapter number, none of the five settings.
  EXPECT_EQ(store.Writes(), std::vector<QString>{"setting/Chapter_no=5"});
  Press(Qt::Key_Return);
  clock.Advance(5000);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(Runner, ReplayBelowTheProgressClosesTheWindowAndWritesNothing) {
  WriteChapter(2, {"8,1,A,x"});
  Store("Chapter_no", "4");
  // Store counts as a write too; clearing the list leaves only what the game itself writes.
  store.ClearWrites();
  game.settings.replay_Mode = 1;
  game.settings.play_Chapter = 2;
  Open();
  clock.Advance(100);
  Press(Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Unloaded());
  EXPECT_TRUE(store.Writes().empty());
}

TEST_F(Runner, ReplayAtTheProgressGoesOnIntoTheNextChapter) {
  WriteChapter(4, {"8,1,A,x"});
  WriteChapter(5, {"8,1,B,y"});
  Store("Chapter_no", "4");
  game.settings.replay_Mode = 1;
  game.settings.play_Chapter = 4;
  Open();
  clock.Advance(100);
  Press(Qt::Key_Return);
  EXPECT_EQ(Stored("Chapter_no"), "5");
  // The test never stored this key, so finding 3 shows that the settings are saved along with the
  // progress.
  EXPECT_EQ(Stored("Message_timer"), "3");
  clock.Advance(999);
  EXPECT_EQ(window->msg0->text(), "");
  clock.Advance(1);
  EXPECT_EQ(window->msg0->text(), "B");
  EXPECT_EQ(settings_dialogs, 0);
}

// With no line to wait at, the end of the chapter is reached without a key press, and tm_Next is
// already counting toward chapter 2.
TEST_F(Runner, EmptyChapterEndsInTheFirstAdvance) {
  WriteData("dat/01", "");
  WriteChapter(2, {"8,1,A,x"});
  game.settings.play_Chapter = 1;
  Open();
  clock.Advance(100);
  EXPECT_EQ(Stored("Chapter_no"), "2");
  EXPECT_TRUE(window->tm_Next.Enabled());
}

TEST_F(Runner, ClosingBetweenChaptersOrDuringAMessageStopsTheReading) {
  WriteChapter(1, {"8,1,A,x"});
  WriteChapter(2, {"8,1,B,y"});
  game.settings.play_Chapter = 1;
  Open();
  clock.Advance(100);
  Press(Qt::Key_Return);
  EXPECT_TRUE(window->tm_Next.Enabled());
  window->close();
  // Well past the 1000 ms between chapters, so a timer still running after the close would have
  // shown B.
  clock.Advance(5000);
  EXPECT_EQ(window->msg0->text(), "");
  EXPECT_EQ(game.settings.play_Chapter, 2);

  // Typing at the slowest speed, closed after the third character.
  WriteChapter(1, {"8,1,A,abcdefgh", "8,1,B,y"});
  // The first half left this at 2, so it is set back to read chapter 1 again.
  game.settings.play_Chapter = 1;
  game.settings.msg_Speed = 2;
  Open();
  // 100 + 3 × 150 - 1 = 549, the last millisecond of the pause after the third character.
  clock.After(100 + 3 * 150 - 1, [&] { window->close(); });
  clock.Advance(5000);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->lbl_Next->isHidden());
  EXPECT_EQ(window->msg0->text(), "A");
  EXPECT_EQ(window->AdvanceDepth(), 0);
}

TEST_F(Runner, RunTimeErrorsOfTheRunner) {
  game.settings.play_Chapter = 3;
  EXPECT_EXIT(
      {
        Open();
        clock.Advance(100);
      },
      ::testing::ExitedWithCode(1), "file not found \\(dat.03\\)");

  WriteChapter(3, {"8,1,A,x"});
  // The bad progress does no harm until the chapter ends, hence the key press below.
  Store("Chapter_no", "abc");
  EXPECT_EXIT(
      {
        Open();
        clock.Advance(100);
        Press(Qt::Key_Return);
      },
      ::testing::ExitedWithCode(1), "type mismatch.*Chapter_no=\"abc\"");

  // 33 × 1000 = 33000 is past 32767, and the failure comes while the window opens, before the
  // clock moves.
  game.settings.msg_Timer = 33;
  EXPECT_EXIT(Open(), ::testing::ExitedWithCode(1), "overflow.*msg_Timer=33");
}

// An allocation that fails in a line ends the game with the report of that line, as every other
// failure does: here a hero name of 10 MiB put in place of each of 300 "＠" in one message.
TEST_F(Runner, AnAllocationThatFailsInALineIsReportedWithItsFileAndLine) {
  if (!AddressSpaceCanBeLimited()) GTEST_SKIP() << "AddressSanitizer reserves the address space";
  WriteChapterText(0, {"' the hero, many times over", "8,1,A," + QString(300, QChar(0xFF20))});
  // At two bytes a character this is 10 MiB, and 300 copies need about 3000 MiB against a limit of
  // 512. If nothing fails, the child exits with 0 and the test fails.
  game.settings.chara_Name = QString(5 * 1024 * 1024, QChar(0x540D));  // 名
  EXPECT_EXIT(
      {
        Open();
        LimitAddressSpace(512 * kMiB);
        clock.Advance(100);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "run-time error 7: out of memory at dat.00, line 2: 8,1,A,");
}

}  // namespace
}  // namespace kw::test
