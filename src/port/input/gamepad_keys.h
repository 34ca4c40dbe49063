#pragma once

#include "platform/sdl/sdl_gamepad.h"
#include "port/input/comfort_keys.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <optional>

namespace kw {

class Clock;

// The whole game by gamepad: each button does what a key does where the keyboard is, as a key
// event to the control that has the keyboard, so every window answers it as it answers its keys.
// In the game window A goes on as Enter does, Y opens the display settings as a click on the
// stage does, LB or up opens the backlog, RB held skips as Ctrl held does, Start opens the
// comforts menu, X looks the waiting message's words up (left and right then go from word to
// word, B closes the look-up), and at the end panel A or B leaves the window as its close button
// does; in the backlog up and down scroll (down on past the end goes back), A goes back in the
// story to the message at the caret once asked, X looks up, left and right go from word to word
// and B goes back; in the slot panel the directions move, LB and RB turn the pages, A chooses, X
// deletes and B goes back; in the title menu,
// the chapter select, the name entry, the dialogs, the boxes and the comforts menu the directions
// move the keyboard round the controls (left and right choose within an option set or move a
// slider, as the arrow keys do), A presses the one it is on and B answers as Escape does, a
// question box as its default button does and the chapter select as BACK does. Back toggles the
// full screen everywhere. Nothing of this changes what the keys and the mouse do.
class GamepadKeys : public QObject {
  Q_OBJECT
 public:
  explicit GamepadKeys(Clock& clock, QObject* parent = nullptr);

  // Looks for a gamepad on the system now and whenever the input devices change, and starts
  // SDL's game controller subsystem the first time there is one; until then nothing of SDL is
  // loaded. Later changes of the input devices let SDL find controllers plugged in.
  void WatchForGamepads();
  // Starts at once, whatever devices there are.
  bool Start();
  SdlGamepads& Gamepads() { return gamepads_; }

 private:
  void Button(PadButton button, bool pressed);
  void LookForGamepads();

  // A button held down as a modifier key (RB as Ctrl), to be let go with it.
  struct Held {
    PadButton button;
    KeyStroke stroke;
  };
  std::optional<Held> held_;
  SdlGamepads gamepads_;
  QFileSystemWatcher devices_;
};

}  // namespace kw
