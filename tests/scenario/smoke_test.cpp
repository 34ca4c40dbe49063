/*
 * Opens the game window on a chapter of one message and checks that its speaker is shown and the
 * mark waits.
 */
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QLabel>

namespace kw::test {
namespace {

class Form1Smoke : public GameFixture {};

TEST_F(Form1Smoke, FirstMessageWaitsForThePlayer) {
  WriteChapter(0, {"8,1,A,hello"});
  Form1 window(game);
  window.show();
  clock.Advance(200);
  EXPECT_FALSE(window.lbl_Next->isHidden());
  EXPECT_EQ(window.msg0->text(), "A");
}

}  // namespace
}  // namespace kw::test
