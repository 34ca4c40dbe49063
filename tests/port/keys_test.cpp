#include "port/comforts_fixture.h"

namespace kw::test {
namespace {

using GameKeysWithComforts = ComfortsTest;

// The game window's own keys and clicks, with every comfort listening.
TEST_F(GameKeysWithComforts, KeepTheirMeaning) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool advances;
  };
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, true},     {Qt::Key_Enter, Qt::KeypadModifier, true},
      {Qt::Key_Space, Qt::NoModifier, true},      {Qt::Key_Return, Qt::ShiftModifier, true},
      {Qt::Key_Space, Qt::ControlModifier, true}, {Qt::Key_Return, Qt::ControlModifier, true},
      {Qt::Key_A, Qt::NoModifier, false},         {Qt::Key_Escape, Qt::NoModifier, false},
      {Qt::Key_Down, Qt::NoModifier, false},      {Qt::Key_PageDown, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    DropKeptPlace(store);
    WriteChapter(0, {"8,1,A,x", "0,2", "8,1,B,y", "8,1,C,z"});
    Open();
    clock.Advance(100);
    Key(c.key, c.modifiers);
    EXPECT_EQ(window->msg0->text(), c.advances ? "" : "A");
    // During the pause no key does anything.
    if (c.advances) {
      Key(Qt::Key_Return);
      clock.Advance(1999);
      EXPECT_EQ(window->msg0->text(), "");
      clock.Advance(1);
      EXPECT_EQ(window->msg0->text(), "B");
    }
    EXPECT_EQ(Panel(), nullptr);
    window->close();
  }
}

TEST_F(GameKeysWithComforts, TheMarkAndTheStageTakeTheirClicks) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y"});
  Open();
  clock.Advance(100);
  QTest::mouseClick(window->main, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(settings_dialogs, 1);
  QTest::mouseClick(window->lbl_Next, Qt::LeftButton);
  EXPECT_EQ(window->msg0->text(), "B");
}

}  // namespace
}  // namespace kw::test
