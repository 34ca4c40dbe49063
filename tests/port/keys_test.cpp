/*
 * Sends each key of a shared table, then two mouse clicks, to a game window with the comforts
 * attached, and checks that the message shown or the dialog count changes as expected.
 */
#include "port/comforts_fixture.h"
#include "support/game_keys.h"

namespace kw::test {
namespace {

using GameKeysWithComforts = ComfortsTest;

// The game window's own keys and clicks, with every comfort listening.
TEST_F(GameKeysWithComforts, KeepTheirMeaning) {
  for (const GameKey& c : kGameKeys) {
    SCOPED_TRACE(c.key);
    // The store is shared by all rounds, so a place kept in the last one must not decide where
    // this one opens.
    DropKeptPlace(store);
    WriteChapter(0, {"8,1,A,x", "0,2", "8,1,B,y", "8,1,C,z"});
    Open();
    clock.Advance(100);
    Key(c.key, c.modifiers);
    EXPECT_EQ(window->msg0->text(), c.advances ? "" : "A");
    // During the pause no key does anything.
    if (c.advances) {
      Key(Qt::Key_Return);
      // The line "0,2" pauses for 2000 ms: Return must not shorten it, so B is absent at 1999 and
      // there one millisecond later.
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
