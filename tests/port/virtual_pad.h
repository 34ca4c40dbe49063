#pragma once

#include "platform/sdl/sdl_library.h"
#include "platform/time/virtual_clock.h"
#include "port/input/gamepad_keys.h"
#include "support/game_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace kw::test {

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
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Set(SDL_GameControllerButton button, bool down) {
    sdl_.SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void SetAxis(SDL_GameControllerAxis axis, int value) {
    sdl_.SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
  }

 private:
  const SdlGamepadLibrary& sdl_;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

// The gamepads started and a controller plugged in, by the clock: a test's fixture takes it on
// to drive `keys` and `pad` itself.
class PluggedPad {
 public:
  explicit PluggedPad(VirtualClock& clock) : keys(clock), clock_(clock) {}

  // Starts the gamepads and connects a controller, as the player plugs one in.
  void Connect() {
    EXPECT_TRUE(keys.Start());
    Plug();
    EXPECT_TRUE(keys.Gamepads().Connected());
  }
  // A controller plugged in, seen by the next turn of the poll.
  void Plug() {
    pad = std::make_unique<VirtualPad>(*LoadSdlGamepadLibrary());
    // As the watch of the input devices tells the gamepads of a new one.
    keys.Gamepads().Poll();
    clock_.Advance(20);
  }
  // Presses and lets go, each seen by a turn of the poll.
  void Tap(SDL_GameControllerButton button) {
    pad->Set(button, true);
    clock_.Advance(20);
    pad->Set(button, false);
    clock_.Advance(20);
  }

  GamepadKeys keys;
  std::unique_ptr<VirtualPad> pad;

 private:
  VirtualClock& clock_;
};

// A player with a gamepad in hand: the gamepads started, a controller connected, and buttons
// pressed when what the player waits for is on the screen.
//
// A tap lets go of the button 20 ms after pressing it, by the clock, so a press that opens a
// window with a loop of its own is let go inside that loop, as a thumb leaves the button while
// the window is open, and the same button can be pressed again there.
class PadPlayer {
 public:
  using Shown = std::function<bool()>;

  explicit PadPlayer(VirtualClock& clock) : clock_(clock), plugged_(clock) {}

  void Connect() { plugged_.Connect(); }
  VirtualPad& Pad() { return *plugged_.pad; }
  GamepadKeys& Keys() { return plugged_.keys; }

  void Tap(SDL_GameControllerButton button) {
    plugged_.pad->Set(button, true);
    clock_.After(20, [pad = plugged_.pad.get(), button] { pad->Set(button, false); });
    clock_.Advance(40);
  }

  // When a message box is shown, its words noted in `text`: for a press that answers it.
  static Shown BoxShown(QString& text) {
    return [&text] {
      auto* box = FindShown<QMessageBox>();
      if (box) text = box->text();
      return box != nullptr;
    };
  }

  // Presses `button` once `when` holds; the presses are made in the order they are planned.
  void Plan(Shown when, SDL_GameControllerButton button) {
    plan_.push_back({std::move(when), button});
  }
  void Plan(Shown when, std::initializer_list<SDL_GameControllerButton> buttons) {
    for (auto button : buttons) Plan(when, button);
  }
  bool Done() const { return plan_.empty(); }

  // The next planned press, when its moment has come: the clock's idle hook, so the plan goes
  // on inside every window's loop.
  bool Step() {
    if (deadline_ >= 0 && clock_.Now() > deadline_) return GiveUp();
    if (plan_.empty() || !plan_.front().when()) return false;
    const auto button = plan_.front().button;
    plan_.pop_front();
    Tap(button);
    return true;
  }
  // Plays the plan through, from outside every window's loop, for at most `ms` of the clock.
  void Play(qint64 ms = 60000) {
    deadline_ = clock_.Now() + ms;
    clock_.SetIdleHook([this] { return Step(); });
    while (!plan_.empty())
      if (!Step()) clock_.Advance(16);
    clock_.SetIdleHook({});
    deadline_ = -1;
  }

 private:
  // The plan did not come through in time: the windows are hidden, which ends every loop they
  // wait in, so the test goes on to report what it found.
  bool GiveUp() {
    ADD_FAILURE() << "the player still had " << plan_.size() << " presses planned at "
                  << clock_.Now() << " ms";
    plan_.clear();
    deadline_ = -1;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) window->hide();
    return true;
  }

  struct Press {
    Shown when;
    SDL_GameControllerButton button;
  };
  VirtualClock& clock_;
  PluggedPad plugged_;
  std::deque<Press> plan_;
  qint64 deadline_ = -1;
};

}  // namespace kw::test
