#include "menus/dialog_player.h"
#include "menus/form2.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kw::test {
namespace {

class StageClickTest : public GameFixture {
 protected:
  // Opens the game window and lets chapter 0 run until it waits for the player.
  void Play(Form1& window) {
    window.show();
    clock.Advance(200);
  }

  // A click on the middle of the stage, through the window as the player's pointer gives it.
  static void ClickStage(Form1& window) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
  }

  static Form2* Dialog() { return FindShown<Form2>(); }
};

TEST_F(StageClickTest, TheDialogSetsTheAutoAdvanceAgainByItsRule) {
  struct Case {
    const char* what;
    int type_before;
    int click_at;     // ms after the message began to wait
    int type_chosen;  // 0 manual, 1 automatic
    int lower_arrow;  // clicks on the spinner's lower arrow, from 3 seconds
    int next_after;   // ms after OK until the next message, or -1: never by itself
  };
  const Case cases[] = {
      {"manual to auto starts the timer with the new interval", 0, 0, 1, 2, 5000},
      {"auto to manual leaves it stopped", 1, 1000, 0, 0, -1},
      {"auto stays auto: the count starts again", 1, 2000, 1, 1, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSettings(game.settings);
    game.settings.msg_Type = static_cast<int16_t>(c.type_before);
    WriteChapterText(0, {"8,1,A,x", "8,1,B,y"});
    Form1 window(game);
    Play(window);
    clock.Advance(c.click_at);
    ASSERT_EQ(window.msg0->text(), "A");

    DialogPlayer player(clock);
    player.Then([&] {
      // The auto-advance count does not run under the dialog.
      EXPECT_FALSE(window.tm_Auto.Enabled());
      ClickOption(Dialog()->Option2[c.type_chosen]);
      for (int i = 0; i < c.lower_arrow; ++i) Click(Dialog()->VScroll1, {8, 13});
      Click(Dialog()->Command1);
    });
    ClickStage(window);
    ASSERT_TRUE(player.Done());

    if (c.next_after < 0) {
      EXPECT_FALSE(window.tm_Auto.Enabled());
      clock.Advance(20000);
      EXPECT_EQ(window.msg0->text(), "A");
    } else {
      EXPECT_EQ(window.tm_Auto.Interval(), c.next_after);
      clock.Advance(c.next_after - 1);
      EXPECT_EQ(window.msg0->text(), "A");
      clock.Advance(1);
      EXPECT_EQ(window.msg0->text(), "B");
    }
  }
}

TEST_F(StageClickTest, APauseThatEndsUnderTheDialogGoesOnBeneathIt) {
  game.settings.msg_Type = 1;
  WriteChapterText(0, {"0,2", "8,1,B,y", "8,1,C,z"});
  Form1 window(game);
  window.show();
  clock.Advance(500);  // pausing until 2100

  bool checked = false;
  clock.At(7000, [&] {
    // The pause ended, B waited its 3 seconds and the reading went on to C, all beneath the open
    // dialog.
    EXPECT_EQ(window.msg0->text(), "C");
    EXPECT_FALSE(window.lbl_Next->isHidden());
    ASSERT_NE(Dialog(), nullptr);
    checked = true;
    Click(Dialog()->Command1);
  });
  DialogPlayer player(clock);
  ClickStage(window);
  EXPECT_TRUE(checked);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(StageClickTest, ThePrologueEndsWithTheDialogAndOkStoresTheNewGameValues) {
  Store("Chapter_no", "5");  // a new game after the epilogue had been reached
  store.ClearWrites();
  WriteChapterText(0, {"8,1,A,x"});
  WriteChapterText(1, {"8,1,B,y"});
  Form1 window(game);
  Play(window);

  DialogPlayer player(clock);
  player.Then([&] {
    ASSERT_NE(Dialog(), nullptr);
    // Shown before the chapter number moves on.
    EXPECT_EQ(Stored("Chapter_no"), "5");
    EXPECT_EQ(game.settings.play_Chapter, 0);
    Click(Dialog()->Command1);
  });
  QTest::keyClick(&window, Qt::Key_Return);
  ASSERT_TRUE(player.Done());

  const std::vector<QString> save = {"setting/Chara_nm=ラファエル", "setting/Message_speed=1",
                                     "setting/Message_type=0", "setting/Message_timer=3",
                                     "setting/Sound_use=1"};
  std::vector<QString> expected = save;
  expected.push_back("setting/Chapter_no=1");
  expected.insert(expected.end(), save.begin(), save.end());
  EXPECT_EQ(store.Writes(), expected);

  clock.Advance(1000);
  EXPECT_EQ(game.settings.play_Chapter, 1);
  EXPECT_EQ(window.msg0->text(), "B");
}

TEST_F(StageClickTest, ThePrologueEndingUnderAStageClickDialogAsksOnlyOnce) {
  WriteChapterText(0, {"0,1"});
  WriteChapterText(1, {"8,1,B,y"});
  Form1 window(game);
  window.show();
  clock.Advance(500);

  int dialogs = 0;
  clock.At(3000, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<Form2*>(w) && w->isVisible()) ++dialogs;
    // The prologue ended and chapter 1 began beneath the one open dialog.
    EXPECT_EQ(Stored("Chapter_no"), "1");
    EXPECT_EQ(window.msg0->text(), "B");
    ClickOption(Dialog()->Option1[3]);
    Click(Dialog()->Command1);
  });
  DialogPlayer player(clock);
  ClickStage(window);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Stored("Message_speed"), "3");
}

}  // namespace
}  // namespace kw::test
