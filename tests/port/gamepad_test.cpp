#include "menus/form0.h"
#include "menus/picture_button.h"
#include "platform/sdl_library.h"
#include "port/comforts_fixture.h"
#include "port/gamepad_keys.h"
#include "port/title_keys.h"
#include "window_look.h"

#include <QMessageBox>

namespace kw::test {
namespace {

// A controller as SDL's virtual joystick makes one: through SDL's own game controller path, as
// a real one goes.
class VirtualPad {
 public:
  explicit VirtualPad(const SdlGamepadLibrary& sdl) : sdl_(sdl) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device_ = sdl_.SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = sdl_.SDL_JoystickOpen(device_);
  }
  ~VirtualPad() {
    if (joystick_) sdl_.SDL_JoystickClose(joystick_);
    sdl_.SDL_JoystickDetachVirtual(device_);
  }
  void Set(SDL_GameControllerButton button, bool down) {
    sdl_.SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }

 private:
  const SdlGamepadLibrary& sdl_;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ComfortsTest {
 protected:
  GamepadTest() : keys(clock) {}

  // Starts the gamepads and connects a controller, as the player plugs one in.
  VirtualPad& Connect() {
    EXPECT_TRUE(keys.Start());
    pad = std::make_unique<VirtualPad>(*LoadSdlGamepadLibrary());
    // As the watch of the input devices tells the gamepads of a new one.
    keys.Gamepads().Poll();
    clock.Advance(20);
    EXPECT_TRUE(keys.Gamepads().Connected());
    return *pad;
  }
  // Presses and lets go, each seen by a turn of the poll.
  void Tap(SDL_GameControllerButton button) {
    pad->Set(button, true);
    clock.Advance(20);
    pad->Set(button, false);
    clock.Advance(20);
  }

  GamepadKeys keys;
  std::unique_ptr<VirtualPad> pad;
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
  pad = std::make_unique<VirtualPad>(*LoadSdlGamepadLibrary());
  keys.Gamepads().Poll();
  clock.Advance(20);
  EXPECT_TRUE(keys.Gamepads().Connected());
  Tap(SDL_CONTROLLER_BUTTON_A);
  clock.Advance(100);
  EXPECT_EQ(window->msg0->text(), "B");
}

// The title menu by gamepad: the directions move the mark round its buttons, A presses the
// marked one, and B closes the version box it opened.
class GamepadTitleTest : public GameFixture {
 protected:
  GamepadTitleTest() : comforts(game), keys(clock) {
    game.port = &comforts;
    title = std::make_unique<Form0>(game);
    title->show();
    title->activateWindow();
    clock.DoEvents();
    EXPECT_TRUE(keys.Start());
    pad = std::make_unique<VirtualPad>(*LoadSdlGamepadLibrary());
    keys.Gamepads().Poll();
    clock.Advance(20);
  }
  void Tap(SDL_GameControllerButton button) {
    pad->Set(button, true);
    clock.Advance(20);
    pad->Set(button, false);
    clock.Advance(20);
  }
  QString Marked() {
    PictureLabel* marked = title->findChild<TitleKeys*>()->Marked();
    return marked ? marked->accessibleName() : QStringLiteral("-");
  }

  Comforts comforts;
  std::unique_ptr<Form0> title;
  GamepadKeys keys;
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(GamepadTitleTest, TheDirectionsMoveTheMarkAPressesAndBClosesTheVersionBox) {
  QStringList marked;
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                      SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    Tap(button);
    marked << Marked();
  }
  EXPECT_EQ(marked, (QStringList{"NEW GAME", "END", "VERSION", "END"}));
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  QString box;
  bool answered = false;
  clock.SetIdleHook([&] {
    auto* shown = FindShown<QMessageBox>();
    if (!shown || answered) return false;
    box = shown->text();
    answered = true;
    Tap(SDL_CONTROLLER_BUTTON_B);
    return true;
  });
  Tap(SDL_CONTROLLER_BUTTON_A);
  clock.SetIdleHook({});
  EXPECT_TRUE(box.startsWith(kGameTitle)) << box.toStdString();
  EXPECT_EQ(FindShown<QMessageBox>(), nullptr);
}

}  // namespace
}  // namespace kw::test
