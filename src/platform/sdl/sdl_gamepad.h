#pragma once

#include "platform/time/clock.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <optional>

struct _SDL_GameController;

namespace kw {

struct SdlGamepadLibrary;

// What a gamepad's buttons are to the game, by SDL's names (A is the lower face button); the
// left stick pushed well over counts as the D-pad.
enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kStart,
  kLeftShoulder,
  kRightShoulder,
  kUp,
  kDown,
  kLeft,
  kRight
};

// The game controllers SDL2 knows, through its game controller API, so every controller in
// SDL's mapping database works. The first one connected is used and another takes its place when
// it goes. SDL's events are read when the controller's input device has something to read (the
// program reads the same device beside SDL, only to wake), so nothing turns while nothing is
// pressed; a controller without a device of its own (SDL's virtual ones) is read on a timer, 60
// times a second. Whoever sees the input devices change calls Poll, so a controller plugged in
// is found. A direction held down repeats at the pace of held keys.
class SdlGamepads {
 public:
  using Handler = std::function<void(PadButton button, bool pressed)>;
  SdlGamepads(Clock& clock, Handler handler);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Loads SDL (beside the event loop) and opens its game controller subsystem; false when that
  // cannot be done, once reported.
  bool Start();
  bool Started() const { return sdl_ != nullptr; }
  // Reads what SDL has to tell now.
  void Poll();
  // Whether a controller is open.
  bool Connected() const { return controller_ != nullptr; }

  // The held direction's first repeat and the pace after it.
  static constexpr int kRepeatDelayMs = 500;
  static constexpr int kRepeatMs = 33;

 private:
  void Opened(int device);
  void Closed();
  // Wakes for the open controller's device, or reads on the timer without one.
  void Watch();
  void Direction(PadButton button, bool pressed);

  // Tells the handler on the next turn of the event loop, never from inside the reading of SDL's
  // events: what a button does may wait in a loop of its own (a panel, a dialog), and SDL's
  // events must go on being read meanwhile.
  void Tell(PadButton button, bool pressed);

  Handler handler_;
  QObject calls_;  // the pending calls of the handler go with it
  const SdlGamepadLibrary* sdl_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
  int instance_ = -1;
  Timer poll_;
  int device_fd_ = -1;
  std::unique_ptr<QSocketNotifier> device_;
  Timer repeat_;
  std::optional<PadButton> held_;
  // The left stick's direction, as it was last.
  std::optional<PadButton> stick_x_, stick_y_;
};

}  // namespace kw
