#include "menus/form3.h"
#include "menus/dialog_player.h"
#include "menus/form2.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kw::test {
namespace {

class Form3Test : public GameFixture {
 protected:
  Form3Test() {
    // A strip that the script leaves open would hang the modal loop: fail and close it.
    clock.SetStallHandler([] {
      ADD_FAILURE() << "a dialog was left open";
      bool closed = false;
      for (QWidget* w : QApplication::allWidgets()) {
        if ((qobject_cast<Form3*>(w) || qobject_cast<Form2*>(w)) && w->isVisible()) {
          w->close();
          closed = true;
        }
      }
      if (!closed) std::abort();
    });
  }

  // Opens the game window and lets chapter 0 run until it waits for the player.
  void Play(Form1& window) {
    window.show();
    clock.Advance(200);
  }

  static Form3* Strip(Form1& window) { return window.findChild<Form3*>(); }

  // Clicks into the text box, empties it and types `text`.
  static void Retype(Form3* strip, const QString& text) {
    Click(strip->Text1);
    QTest::keyClick(strip->Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(strip->Text1, Qt::Key_Backspace);
    // Keys that carry the characters, as a keyboard layout or an input method hands them over.
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, strip->Text1, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  // The steps a test takes in the strip and the dialogs over the game window.
  DialogPlayer player{clock};
};

TEST_F(Form3Test, ProposesTheDefaultNameInAStripOverTheMessageArea) {
  WriteChapterText(0, {"C", "8,1,A,x"});
  Form1 window(game);
  player.Then([&] {
    Form3* strip = Strip(window);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->size(), QSize(419, 49));
    EXPECT_EQ(strip->mapToGlobal(QPoint(0, 0)),
              window.frameGeometry().topLeft() + QPoint(107, 433));
    EXPECT_EQ(strip->Text1->text(), "ラファエル");
    EXPECT_EQ(window.focusWidget(), strip->Picture1);
    EXPECT_TRUE(window.lbl_Next->isHidden());  // the next line waits for the strip
    Click(strip->Command2);
  });
  Play(window);
  EXPECT_TRUE(player.Done());
  EXPECT_EQ(Strip(window), nullptr);  // closed and destroyed
  EXPECT_FALSE(window.lbl_Next->isHidden());
  EXPECT_EQ(game.settings.chara_Name, "ラファエル");
  EXPECT_EQ(store.Writes(), std::vector<QString>{"setting/Chara_nm=ラファエル"});
}

TEST_F(Form3Test, ABlankNameBecomesTheDefaultAndAnyOtherIsKeptAsTyped) {
  struct Case {
    const char* typed;  // nullptr: OK on the proposed name
    const char* name;
  };
  const Case cases[] = {
      {nullptr, "ラファエル"}, {"", "ラファエル"},       {"   ", "ラファエル"},
      {"　　", "ラファエル"},  {" 　 ", "ラファエル"},   {"  アキラ ", "  アキラ "},
      {"ケン", "ケン"},        {"　ケン　", "　ケン　"},
  };
  WriteChapterText(0, {"C", "8,1,A,x"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(unchanged)");
    ResetSettings(game.settings);
    store.ClearWrites();
    Form1 window(game);
    player.Then([&] {
      if (c.typed) Retype(Strip(window), QString::fromUtf8(c.typed));
      Click(Strip(window)->Command2);
    });
    Play(window);
    EXPECT_EQ(game.settings.chara_Name, QString::fromUtf8(c.name));
    EXPECT_EQ(store.Writes(),
              std::vector<QString>{"setting/Chara_nm=" + QString::fromUtf8(c.name)});
  }
}

TEST_F(Form3Test, ASecondNameCommandProposesTheDefaultAgain) {
  WriteChapterText(0, {"C", "C", "8,1,A,x"});
  Form1 window(game);
  player
      .Then([&] {
        Retype(Strip(window), "ケン");
        Click(Strip(window)->Command2);
      })
      .Then([&] {
        EXPECT_EQ(game.settings.chara_Name, "ケン");
        EXPECT_EQ(Strip(window)->Text1->text(), "ラファエル");
        Click(Strip(window)->Command2);
      });
  Play(window);
  EXPECT_TRUE(player.Done());
  EXPECT_EQ(game.settings.chara_Name, "ラファエル");
  EXPECT_EQ(store.Writes(),
            (std::vector<QString>{"setting/Chara_nm=ケン", "setting/Chara_nm=ラファエル"}));
}

TEST_F(Form3Test, AGameLeftRightAfterTheEntryKeepsTheNameInTheStore) {
  WriteChapterText(0, {"C", "8,1,A,x", "8,1,A,y"});
  {
    Form1 window(game);
    player.Then([&] {
      Retype(Strip(window), "ケン");
      Click(Strip(window)->Command2);
    });
    Play(window);
    window.close();
  }
  EXPECT_EQ(Stored("Chara_nm"), "ケン");
  EXPECT_EQ(Stored("Chapter_no"), "<absent>");
  EXPECT_EQ(store.Writes().size(), 1u);
}

TEST_F(Form3Test, ClosingTheGameWindowOverTheStripWritesNothing) {
  WriteChapterText(0, {"C", "8,1,A,x"});
  game.settings.chara_Name = QStringLiteral("ケン");
  Form1 window(game);
  player.Then([&] {
    Retype(Strip(window), "アキラ");
    window.close();
  });
  Play(window);
  EXPECT_TRUE(player.Done());
  EXPECT_EQ(game.settings.chara_Name, "ケン");
  EXPECT_TRUE(store.Writes().empty());
  EXPECT_TRUE(window.lbl_Next->isHidden());  // the reading stopped with the window
}

TEST_F(Form3Test, OnlyOkClosesTheStripAndTheGameWindowTakesNoInputMeanwhile) {
  WriteChapterText(0, {"C", "8,1,A,x"});
  Form1 window(game);
  player.Then([&] {
    Form3* strip = Strip(window);
    Click(strip->Text1);
    QTest::keyClick(strip->Text1, Qt::Key_Return);
    QTest::keyClick(strip->Text1, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    // A click on the stage, which would open the settings dialog.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(FindShown<Form2>(), nullptr);
    // Tab goes round the strip's own controls and never leaves it.
    QTest::keyClick(strip->Text1, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), strip->Command2);
    QTest::keyClick(strip->Command2, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), strip->Picture1);
    QTest::keyClick(strip->Picture1, Qt::Key_Backtab);
    EXPECT_EQ(window.focusWidget(), strip->Command2);
  });
  player.Then([&] {
    EXPECT_TRUE(Strip(window)->isVisible());
    // The keyboard presses the focused OK.
    QTest::keyClick(Strip(window)->Command2, Qt::Key_Space);
  });
  Play(window);
  EXPECT_TRUE(player.Done());
  EXPECT_EQ(Strip(window), nullptr);  // closed and destroyed
  EXPECT_EQ(game.settings.chara_Name, "ラファエル");
  // The window answers clicks again.
  player.Then([&] {
    ASSERT_NE(FindShown<Form2>(), nullptr);
    Click(FindShown<Form2>()->Command1);
  });
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_TRUE(player.Done());
}

TEST_F(Form3Test, ANameComposedThroughTheInputMethod) {
  WriteChapterText(0, {"C", "8,1,A,x"});
  Form1 window(game);
  player.Then([&] {
    QLineEdit* text = Strip(window)->Text1;
    Click(text);
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Backspace);
    QInputMethodEvent composing(QStringLiteral("けん"), {});
    QApplication::sendEvent(text, &composing);
    EXPECT_TRUE(Strip(window)->isVisible());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("健"));
    QApplication::sendEvent(text, &commit);
    EXPECT_EQ(text->text(), "健");
    Click(Strip(window)->Command2);
  });
  Play(window);
  EXPECT_EQ(game.settings.chara_Name, "健");
  EXPECT_EQ(Stored("Chara_nm"), "健");
}

}  // namespace
}  // namespace kw::test
