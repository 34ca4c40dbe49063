#include "port/input/title_keys.h"
#include "menus/form0.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "menus/picture_button.h"
#include "port/comforts/comforts.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace kw::test {
namespace {

// The title menu as the program shows it, with the port's comforts and the end button
// observed; keys reach it through the window system.
class TitleKeysTest : public GameFixture {
 protected:
  TitleKeysTest() : comforts(game) { game.port = &comforts; }

  // Writes the progress before the form is made; null writes nothing, which stands for a store
  // without Chapter_no. The chapter text gives NEW GAME a message to stop at.
  Form0& OpenTitle(const char* progress) {
    if (progress) Store(QStringLiteral("Chapter_no"), QString::fromLatin1(progress));
    WriteChapterText(0, {QStringLiteral("8,1,リコ,こんにちは")});
    title = std::make_unique<Form0>(game);
    // END only raises a counter here, so the test can press it and go on.
    title->EndProgram = [this] { ++ended; };
    title->show();
    title->activateWindow();
    clock.DoEvents();
    return *title;
  }
  // The click goes to the window, not to a chosen widget, so the focus decides who gets it, as
  // with a real key.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(title->windowHandle(), key, modifiers);
    clock.DoEvents();
  }
  TitleKeys& Keys() { return *title->findChild<TitleKeys*>(); }
  // The caption of the marked button, or "-".
  QString Marked() {
    PictureLabel* marked = Keys().Marked();
    return marked ? marked->accessibleName() : QStringLiteral("-");
  }

  // Declared before title, so the title is destroyed while the port it reaches through game still
  // exists.
  Comforts comforts;
  std::unique_ptr<Form0> title;
  int ended = 0;
};

TEST_F(TitleKeysTest, TabShiftTabAndTheArrowsMoveTheMarkRoundTheButtonsShown) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* marked;
  };
  struct Case {
    const char* progress;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {nullptr,
       {{Qt::Key_Tab, {}, "NEW GAME"},
        {Qt::Key_Tab, {}, "END"},
        {Qt::Key_Tab, {}, "VERSION"},
        {Qt::Key_Tab, {}, "NEW GAME"},
        {Qt::Key_Tab, Qt::ShiftModifier, "VERSION"},
        {Qt::Key_Up, {}, "END"},
        {Qt::Key_Left, {}, "NEW GAME"},
        {Qt::Key_Down, {}, "END"},
        {Qt::Key_Right, {}, "VERSION"}}},
      {"1",
       {{Qt::Key_Down, {}, "NEW GAME"},
        {Qt::Key_Down, {}, "CONTINUE"},
        {Qt::Key_Down, {}, "END"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "CONTINUE"}}},
      {"5",
       {{Qt::Key_Tab, Qt::ShiftModifier, "PROFILE"},
        {Qt::Key_Tab, {}, "NEW GAME"},
        {Qt::Key_Up, {}, "PROFILE"},
        {Qt::Key_Up, {}, "VERSION"},
        {Qt::Key_Up, {}, "END"},
        {Qt::Key_Up, {}, "CONTINUE"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress ? c.progress : "<none>");
    OpenTitle(c.progress);
    QWidget* mark = nullptr;
    EXPECT_EQ(Marked(), "-");
    for (const Step& step : c.steps) {
      Press(step.key, step.modifiers);
      ASSERT_EQ(Marked(), step.marked) << QTest::toString(step.key);
      PictureLabel* marked = Keys().Marked();
      // The keyboard focus is on the marked button, and the mark is drawn round it.
      EXPECT_EQ(QApplication::focusWidget(), marked);
      if (!mark) {
        for (QWidget* child : marked->parentWidget()->findChildren<QWidget*>())
          if (child->isVisible() && child->geometry().contains(marked->geometry()) &&
              child->geometry() != marked->geometry())
            mark = child;
      }
      ASSERT_NE(mark, nullptr);
      // Its dotted rectangle lies two pixels round the button, a pixel inside the mark's own
      // edges.
      EXPECT_EQ(mark->geometry(), marked->geometry().adjusted(-3, -3, 3, 3));
    }
    // The pointer's highlights are untouched by the mark.
    for (const Form0::Button* button : {&title->pic_new, &title->pic_load, &title->pic_end,
                                        &title->pic_info, &title->pic_aboutnn})
      EXPECT_TRUE((*button)[1]->isHidden());
    title.reset();
    store.Erase(kStoreApp, QStringLiteral("setting"), QStringLiteral("Chapter_no"));
  }
}

TEST_F(TitleKeysTest, NoMarkShowsUntilAKeyIsUsed) {
  OpenTitle("5");
  // Every control shown is one of the title's pictures.
  for (QWidget* child : title->pic_new[0]->parentWidget()->findChildren<QWidget*>()) {
    // Hidden children may be of another class; a visible one that is not a picture fails.
    if (child->isVisible()) {
      EXPECT_NE(qobject_cast<PictureLabel*>(child), nullptr) << child->metaObject()->className();
    }
  }
  EXPECT_EQ(Marked(), "-");
}

TEST_F(TitleKeysTest, EnterOnNewGameStartsTheGameAndTheMarkStaysAfterIt) {
  OpenTitle(nullptr);
  bool played = false;
  // False means nothing was done yet, so the clock goes on until the first message waits. Closing
  // the game then lets the Enter press below return.
  clock.SetIdleHook([&] {
    Form1* game_window = FindShown<Form1>();
    if (!game_window || game_window->lbl_Next->isHidden()) return false;
    played = true;
    game_window->close();
    return true;
  });
  Press(Qt::Key_Tab);
  Press(Qt::Key_Return);
  EXPECT_TRUE(played);
  EXPECT_EQ(Marked(), "NEW GAME");
  // Asks the title for its own focus widget, which holds even when its window is not the active
  // one.
  EXPECT_EQ(title->focusWidget(), title->pic_new[0]);
}

TEST_F(TitleKeysTest, EnterOrSpaceOnEachButtonPressesIt) {
  OpenTitle("5");
  QStringList opened;
  clock.SetIdleHook([&] {
    if (Form1* game_window = FindShown<Form1>()) {
      if (game_window->lbl_Next->isHidden()) return false;
      opened << "game";
      game_window->close();
      return true;
    }
    if (auto* box = FindShown<QMessageBox>()) {
      opened << box->text();
      // The question before a new game, and the version box: Enter presses the default button.
      QTest::keyClick(box->windowHandle(),
                      box->text().contains("Ver.") ? Qt::Key_Escape : Qt::Key_Return);
      return true;
    }
    if (auto* select = FindShown<Form4>()) {
      opened << "select";
      select->close();
      return true;
    }
    if (auto* page = FindShown<Form5>()) {
      opened << "profile";
      QTest::keyClick(page->windowHandle(),
                      opened.count("profile") == 1 ? Qt::Key_Escape : Qt::Key_Return);
      return true;
    }
    return false;
  });
  Press(Qt::Key_Tab);  // NEW GAME; the question's Enter answers いいえ
  Press(Qt::Key_Return);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].startsWith(QStringLiteral("新しくゲームを始めますか")))
      << opened[0].toStdString();
  Press(Qt::Key_Down);  // CONTINUE
  Press(Qt::Key_Space);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);  // VERSION, closed by Escape
  Press(Qt::Key_Return);
  Press(Qt::Key_Down);  // PROFILE, closed by Escape, then by Enter
  Press(Qt::Key_Return);
  Press(Qt::Key_Space);
  EXPECT_EQ(opened.mid(1), (QStringList{"select", VersionText(), "profile", "profile"}));
  EXPECT_EQ(FindShown<Form5>(), nullptr);
  EXPECT_EQ(ended, 0);
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);  // END
  EXPECT_EQ(Marked(), "END");
  Press(Qt::Key_Return);
  EXPECT_EQ(ended, 1);
  // Enter held down presses the button once, not once for each press the keyboard repeats.
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
  QApplication::sendEvent(title->focusWidget() ? title->focusWidget() : title.get(), &repeated);
  clock.DoEvents();
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace kw::test
