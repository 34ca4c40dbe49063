#include "port/saves/slot_panel.h"
#include "port/comforts_fixture.h"
#include "port/input/gamepad_keys.h"
#include "port/virtual_pad.h"

#include <QAccessible>
#include <QPushButton>

namespace kw::test {
namespace {

// The slot panel over the game window, reached through the comforts menu, by keyboard, mouse,
// gamepad and screen reader. Every box it opens is recorded and answered: a question as
// `answer_yes` says, a notice by its button.
class SlotPanelTest : public ComfortsTest {
 protected:
  SlotPanelTest() {
    WriteChapterText(1, {"8,1,A,one", "8,1,B,two", "8,1,C,three", "8,1,D,four"});
    Store("Chapter_no", "1");
    game.settings.play_Chapter = 1;
  }
  void Start() {
    Open();
    clock.SetIdleHook([this] {
      if (!AnswerBox()) return Idle();
      // The desktop gives the game window the keyboard back once the box has gone.
      window->activateWindow();
      return true;
    });
    clock.Advance(100);
  }
  static SlotPanel* Slots() { return FindShown<SlotPanel>(); }
  static ComfortsMenu* Menu() { return FindShown<ComfortsMenu>(); }
  // The menu's control of that caption.
  static QWidget* MenuControl(const QString& caption) {
    for (QWidget* control : Menu()->Controls()) {
      const auto* button = qobject_cast<QPushButton*>(control);
      if (button && button->text() == caption) return control;
    }
    ADD_FAILURE() << "no row " << caption.toStdString();
    return nullptr;
  }
  // The menu's row of that caption, pressed by the keyboard: Down until it has the focus, Enter.
  void MenuRow(const QString& caption) {
    for (int i = 0; i < 12; ++i) {
      const auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
      if (focused && focused->text() == caption) break;
      Key(Qt::Key_Down);
    }
    Key(Qt::Key_Return);
  }
  static QString ReaderName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  }
  QString Speaker() const { return window->msg0->text(); }
  void Next() {
    Key(Qt::Key_Return);
    clock.Advance(100);
  }
};

TEST_F(SlotPanelTest, TheKeyboardSavesToASlotAndLoadsItWithItsNameReadAloud) {
  Start();
  Next();  // "B" waits
  QString focused_name, empty_name;
  Then([&] { MenuRow("セーブ"); });
  Then([&] {
    ASSERT_NE(Slots(), nullptr);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);  // slot 5
    Key(Qt::Key_Return);
  });
  Key(Qt::Key_Escape);
  EXPECT_EQ(Slots(), nullptr);
  EXPECT_EQ(Port().moments.Notice(), "スロット5にセーブしました");
  EXPECT_EQ(comforts.Data().saves.Read(5).state, SaveSlots::Held::State::kMoment);
  EXPECT_TRUE(questions.isEmpty());

  Next();
  Next();  // "D" waits
  Then([&] { MenuRow("ロード"); });
  Then([&] {
    Key(Qt::Key_Up);  // round the grid from slot 1 to slot 7, then 8 and 5
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    focused_name = ReaderName(QApplication::focusWidget());
    empty_name = ReaderName(Slots()->Slots()[0]);
    Key(Qt::Key_Space);
  });
  Key(Qt::Key_Escape);
  EXPECT_TRUE(focused_name.startsWith("スロット5：Chapter 1、")) << focused_name.toStdString();
  EXPECT_TRUE(focused_name.endsWith("、B「two」")) << focused_name.toStdString();
  EXPECT_EQ(empty_name, "スロット1：空き");
  EXPECT_EQ(Slots(), nullptr);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(Speaker(), "B");
  Next();
  EXPECT_EQ(Speaker(), "C");
}

// Written over only when the player says so, deleted once asked, and an unreadable slot is told
// and never loaded.
TEST_F(SlotPanelTest, AnOccupiedSlotAsksAndAnUnreadableOneIsNotLoaded) {
  Start();
  ASSERT_EQ(comforts.Data().Files().Write("saves/02.sav", "junk"), "");
  QString unreadable_name;
  answer_yes = false;
  Then([&] { MenuRow("セーブ"); });
  Then([&] {
    unreadable_name = ReaderName(Slots()->Slots()[1]);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);  // asked, answered no: the panel stays
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_Escape);
  EXPECT_EQ(unreadable_name, "スロット2：読めないファイル");
  EXPECT_EQ(questions, QStringList{SlotPanel::kOverwriteQuestion});
  EXPECT_EQ(comforts.Data().Files().Read("saves/02.sav", 100), "junk");

  questions.clear();
  Then([&] { MenuRow("ロード"); });
  Then([&] {
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);  // told it cannot be read
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_Escape);
  EXPECT_EQ(questions, QStringList{"このセーブは読めません"});
  EXPECT_EQ(Speaker(), "A");

  questions.clear();
  answer_yes = true;
  Then([&] { MenuRow("セーブ"); });
  Then([&] {
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);  // written over
  });
  Then([&] { MenuRow("ロード"); });
  Then([&] {
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  EXPECT_EQ(questions, (QStringList{SlotPanel::kOverwriteQuestion, SlotPanel::kDeleteQuestion}));
  EXPECT_EQ(comforts.Data().saves.Read(2).state, SaveSlots::Held::State::kEmpty);
}

// By the mouse: a click on a slot saves there, a click on another loads; 戻る goes back.
TEST_F(SlotPanelTest, TheMouseSavesAndLoadsWithAClick) {
  Start();
  Then([&] { QTest::mouseClick(MenuControl("セーブ"), Qt::LeftButton); });
  Then([&] { QTest::mouseClick(Slots()->Slots()[8], Qt::LeftButton); });
  Key(Qt::Key_Escape);
  EXPECT_EQ(comforts.Data().saves.Read(9).state, SaveSlots::Held::State::kMoment);
  Next();
  Next();
  Then([&] { QTest::mouseClick(MenuControl("ロード"), Qt::LeftButton); });
  Then([&] { QTest::mouseClick(Slots()->Slots()[0], Qt::LeftButton); });  // empty: nothing
  Then([&] { QTest::mouseClick(Slots()->BackButton(), Qt::LeftButton); });
  Key(Qt::Key_Escape);
  EXPECT_EQ(Speaker(), "C");
  Then([&] { QTest::mouseClick(MenuControl("ロード"), Qt::LeftButton); });
  Then([&] { QTest::mouseClick(Slots()->Slots()[8], Qt::LeftButton); });
  Key(Qt::Key_Escape);
  EXPECT_EQ(Speaker(), "A");

  // 消す, then the slot: deleted once asked.
  Then([&] { QTest::mouseClick(MenuControl("ロード"), Qt::LeftButton); });
  Then([&] {
    QTest::mouseClick(Slots()->DeleteButton(), Qt::LeftButton);
    QTest::mouseClick(Slots()->Slots()[8], Qt::LeftButton);
  });
  Then([&] { QTest::mouseClick(Slots()->BackButton(), Qt::LeftButton); });
  Key(Qt::Key_Escape);
  EXPECT_EQ(questions, QStringList{SlotPanel::kDeleteQuestion});
  EXPECT_EQ(comforts.Data().saves.Read(9).state, SaveSlots::Held::State::kEmpty);
}

// Tab and Shift+Tab go round the slots and on to the buttons beneath them, which Enter presses.
TEST_F(SlotPanelTest, TabReachesTheButtonsBeneathTheSlots) {
  Start();
  QString after_back_tab, after_tab;
  Then([&] { MenuRow("ロード"); });
  Then([&] {
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    after_back_tab = ReaderName(QApplication::focusWidget());
    Key(Qt::Key_Tab);
    after_tab = ReaderName(QApplication::focusWidget());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Key(Qt::Key_Return);  // 戻る
  });
  Key(Qt::Key_Escape);
  EXPECT_EQ(Slots(), nullptr);
  EXPECT_EQ(after_back_tab, "戻る");
  EXPECT_EQ(after_tab, "スロット1：空き");
}

// By gamepad: Start opens the menu, A presses セーブ, RB and LB turn the pages, the D-pad moves
// round the slots, A saves and loads.
TEST_F(SlotPanelTest, TheGamepadSavesAndLoads) {
  GamepadKeys keys(clock);
  ASSERT_TRUE(keys.Start());
  VirtualPad pad(*LoadSdlGamepadLibrary());
  keys.Gamepads().Poll();
  clock.Advance(20);
  const auto tap = [&](SDL_GameControllerButton button) {
    pad.Set(button, true);
    clock.Advance(20);
    pad.Set(button, false);
    clock.Advance(20);
  };
  Start();
  Then([&] {
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // past ふりがな, the first row
    tap(SDL_CONTROLLER_BUTTON_A);          // セーブ
  });
  Then([&] {
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // the second page
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);  // slot 13
  });
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(comforts.Data().saves.Read(13).state, SaveSlots::Held::State::kMoment);
  EXPECT_FALSE(Port().skip.On());
  Next();
  Then([&] {
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);  // ロード
  });
  Then([&] {
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // round to the last page, and on to the second
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);  // slot 13
  });
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Slots(), nullptr);
  EXPECT_EQ(Speaker(), "A");
}

// Page Down and Page Up turn the pages of nine, the keyboard at the same place on each, round
// from the last to the first.
TEST_F(SlotPanelTest, PageDownShowsTheNextNineSlots) {
  Start();
  QStringList names;
  Then([&] { MenuRow("セーブ"); });
  Then([&] {
    Key(Qt::Key_Right);
    Key(Qt::Key_PageDown);
    names << ReaderName(QApplication::focusWidget());
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    names << ReaderName(QApplication::focusWidget());
    Key(Qt::Key_PageUp);
    names << ReaderName(QApplication::focusWidget());
    Key(Qt::Key_Return);  // slot 20
  });
  Key(Qt::Key_Escape);
  EXPECT_EQ(names, (QStringList{"スロット11：空き", "スロット2：空き", "スロット20：空き"}));
  EXPECT_EQ(comforts.Data().saves.Read(20).state, SaveSlots::Held::State::kMoment);
  EXPECT_TRUE(comforts.Data().Files().Exists("saves/20.sav"));
}

}  // namespace
}  // namespace kw::test
