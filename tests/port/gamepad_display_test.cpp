#include "menus/form0.h"
#include "port/display_fixture.h"
#include "port/virtual_pad.h"

namespace kw::test {
namespace {

// Back turns the full screen on and off, from the title menu and from the game window: the
// window goes into the black window that fills the screen, and comes back out of it.
class GamepadFullScreenTest : public DisplayTest, public ::testing::WithParamInterface<bool> {
 protected:
  GamepadFullScreenTest() : player(clock) {}
  PadPlayer player;
};

TEST_P(GamepadFullScreenTest, BackTurnsTheFullScreenOnAndOff) {
  MakeDisplay();
  std::unique_ptr<Form0> title;
  QWidget* shown = nullptr;
  if (GetParam()) {
    shown = &OpenGame();
  } else {
    title = std::make_unique<Form0>(game);
    title->EndProgram = [] {};
    title->show();
    title->activateWindow();
    clock.DoEvents();
    shown = title.get();
  }
  player.Connect();

  player.Tap(SDL_CONTROLLER_BUTTON_BACK);
  clock.DoEvents();
  FullScreenHost* host = display->HostOf(*shown);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(shown->window(), host);
  EXPECT_TRUE(host->windowHandle()->windowStates() & Qt::WindowFullScreen);
  EXPECT_TRUE(display->FullScreen());

  player.Tap(SDL_CONTROLLER_BUTTON_BACK);
  clock.DoEvents();
  EXPECT_EQ(display->HostOf(*shown), nullptr);
  EXPECT_TRUE(shown->isWindow());
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(display->FullScreen());
}

INSTANTIATE_TEST_SUITE_P(From, GamepadFullScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& from) {
                           return std::string(from.param ? "TheGameWindow" : "TheTitleMenu");
                         });

}  // namespace
}  // namespace kw::test
