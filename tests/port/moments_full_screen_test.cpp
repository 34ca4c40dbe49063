#include "port/comforts_display_fixture.h"

namespace kw::test {
namespace {

// The game window as the title menu opens it, modal, and held in full screen: F5 and F9 work there
// as in a window of its own.
class MomentsFullScreenTest : public ComfortsDisplayTest {
 protected:
  MomentsFullScreenTest() { comforts.SetDisplay(&MakeDisplay()); }
};

TEST_F(MomentsFullScreenTest, F9LoadsInTheModalGameWindowHeldInFullScreen) {
  WriteChapterText(0, {"8,1,A,one", "8,1,B,two", "8,1,C,three"});
  display->SetFullScreen(true);
  Form1 game_window(game);
  int step = 0;
  bool held = false;
  QStringList shown;
  clock.SetIdleHook([&] {
    if (game_window.lbl_Next->isHidden()) return false;
    shown << game_window.msg0->text();
    switch (step++) {
      case 0:
        held = display->HostOf(game_window) != nullptr;
        Press(&game_window, Qt::Key_F5);
        Press(&game_window, Qt::Key_Return);
        return true;
      case 1:
        Press(&game_window, Qt::Key_Return);
        return true;
      case 2:
        Press(&game_window, Qt::Key_F9);
        return true;
      default:
        game_window.close();
        return true;
    }
  });
  clock.ShowModal(game_window);
  clock.SetIdleHook({});
  EXPECT_TRUE(held);
  EXPECT_EQ(shown, (QStringList{"A", "B", "C", "A"}));
}

}  // namespace
}  // namespace kw::test
