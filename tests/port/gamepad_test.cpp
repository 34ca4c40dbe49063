#include "menus/form0.h"
#include "menus/picture_button.h"
#include "port/comforts_fixture.h"
#include "port/input/gamepad_keys.h"
#include "port/input/title_keys.h"
#include "port/virtual_pad.h"
#include "window_look.h"

#include <QMessageBox>

namespace kw::test {
namespace {

class GamepadTest : public ComfortsTest, public PluggedPad {
 protected:
  GamepadTest() : PluggedPad(clock) {}
};

// The game window by gamepad alone: A goes on, Y opens the display settings, Start opens the
// comforts menu and B goes back from it, RB held skips and letting go stops it.
TEST_F(GamepadTest, TheGameWindowsButtonsDoWhatItsKeysDo) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y", "8,1,C,z", "8,1,D,w", "8,1,E,v", "8,1,F,u", "8,1,G,t"});
  Open();
  clock.Advance(100);
  Connect();
  Tap(SDL_CONTROLLER_BUTTON_A);
  clock.Advance(100);
  EXPECT_EQ(window->msg0->text(), "B");

  Tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(settings_dialogs, 1);

  bool menu_open = false;
  Then([&] {
    menu_open = FindShown<ComfortsMenu>() != nullptr;
    Tap(SDL_CONTROLLER_BUTTON_B);
  });
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(menu_open);
  EXPECT_EQ(FindShown<ComfortsMenu>(), nullptr);
  EXPECT_EQ(window->msg0->text(), "B");

  // RB held skips as Ctrl held does, here every message, read or not.
  WriteStored(store, kSkipMode, QStringLiteral("all"));
  pad->Set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  clock.Advance(20 + Skip::kStartMs + 3 * Skip::kBeatMs);
  EXPECT_TRUE(Port().skip.On());
  pad->Set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  clock.Advance(20);
  EXPECT_FALSE(Port().skip.On());
  EXPECT_NE(window->msg0->text(), "B");
}

// The backlog by the D-pad: up opens it, down on past the end closes it.
TEST_F(GamepadTest, TheDpadOpensTheBacklogAndDownPastTheEndGoesBack) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y"});
  Open();
  clock.Advance(100);
  Connect();
  Tap(SDL_CONTROLLER_BUTTON_A);
  clock.Advance(100);
  QString listed;
  Then([&] {
    listed = Listed();
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  });
  Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(listed, "A\nx\nB\ny");
  EXPECT_EQ(Panel(), nullptr);
}

// Unplugged and plugged in again during play, the controller goes on working.
TEST_F(GamepadTest, AControllerUnpluggedAndPluggedInAgainGoesOnWorking) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y", "8,1,C,z"});
  Open();
  clock.Advance(100);
  Connect();
  pad.reset();
  clock.Advance(20);
  EXPECT_FALSE(keys.Gamepads().Connected());
  Plug();
  EXPECT_TRUE(keys.Gamepads().Connected());
  Tap(SDL_CONTROLLER_BUTTON_A);
  clock.Advance(100);
  EXPECT_EQ(window->msg0->text(), "B");
}

// The title menu by gamepad: the directions move the mark round its buttons, A presses the
// marked one, and B closes the version box it opened.
class GamepadTitleTest : public GameFixture {
 protected:
  GamepadTitleTest() : comforts(game), player(clock) {
    game.port = &comforts;
    title = std::make_unique<Form0>(game);
    title->show();
    title->activateWindow();
    clock.DoEvents();
    player.Connect();
  }
  QString Marked() {
    PictureLabel* marked = title->findChild<TitleKeys*>()->Marked();
    return marked ? marked->accessibleName() : QStringLiteral("-");
  }

  Comforts comforts;
  std::unique_ptr<Form0> title;
  PadPlayer player;
};

TEST_F(GamepadTitleTest, TheDirectionsMoveTheMarkAPressesAndBClosesTheVersionBox) {
  QStringList marked;
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                      SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    player.Tap(button);
    marked << Marked();
  }
  EXPECT_EQ(marked, (QStringList{"NEW GAME", "END", "VERSION", "END"}));
  player.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  QString box;
  player.Plan([] { return true; }, SDL_CONTROLLER_BUTTON_A);
  player.Plan(PadPlayer::BoxShown(box), SDL_CONTROLLER_BUTTON_B);
  player.Play();
  EXPECT_TRUE(box.startsWith(kGameTitle)) << box.toStdString();
  EXPECT_EQ(FindShown<QMessageBox>(), nullptr);
}

// A direction held down moves the mark once, again after 500 ms and then every 33 ms, and no more
// once it is let go; the left stick held over repeats as the D-pad does.
struct HoldCase {
  const char* name;
  std::function<void(VirtualPad&, bool)> hold;
};

class GamepadHoldTest : public GamepadTitleTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(GamepadHoldTest, AHeldDirectionRepeatsAfterHalfASecondUntilLetGo) {
  std::vector<qint64> moves;  // in ms after the first
  QString marked = Marked();
  qint64 first = -1;
  const auto watch = [&](qint64 ms, size_t until_moves) {
    for (const qint64 end = clock.Now() + ms; clock.Now() < end && moves.size() < until_moves;) {
      clock.Advance(1);
      if (Marked() == marked) continue;
      marked = Marked();
      if (first < 0) first = clock.Now();
      moves.push_back(clock.Now() - first);
    }
  };
  GetParam().hold(player.Pad(), true);
  watch(1000, 5);
  GetParam().hold(player.Pad(), false);
  watch(400, 100);
  EXPECT_EQ(moves, (std::vector<qint64>{0, SdlGamepads::kRepeatDelayMs, 533, 566, 599}));
}

INSTANTIATE_TEST_SUITE_P(
    Held, GamepadHoldTest,
    ::testing::Values(HoldCase{"Dpad",
                               [](VirtualPad& pad, bool down) {
                                 pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, down);
                               }},
                      HoldCase{"LeftStick",
                               [](VirtualPad& pad, bool down) {
                                 pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, down ? 30000 : 0);
                               }}),
    [](const ::testing::TestParamInfo<HoldCase>& held) { return std::string(held.param.name); });

}  // namespace
}  // namespace kw::test
