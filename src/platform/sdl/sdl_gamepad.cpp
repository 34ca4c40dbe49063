/*
 * Turns SDL's controller events into calls of one handler, for one open controller at a time.
 * Start has to succeed first: until it sets sdl_, Poll returns at once. Poll then empties SDL's
 * queue whenever the device notifier, the timer or a caller enters it, opening and closing the
 * controller as devices come and go. D-pad buttons and stick leans both pass through Direction,
 * which keeps held_ and the repeat timer; other buttons go straight to Tell, which queues the
 * handler's call.
 */
#include "platform/sdl/sdl_gamepad.h"

#include "platform/sdl/sdl_library.h"

#include <QCoreApplication>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace kw {

namespace {

// How far the stick must lean to count as a direction, of SDL's 32767.
constexpr int kStickLean = 16000;

// Buttons without a counterpart give nullopt, and Poll then drops the event.
std::optional<PadButton> ButtonOf(int sdl_button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kRight;
    default:
      return std::nullopt;
  }
}

bool IsDirection(PadButton button) {
  return button == PadButton::kUp || button == PadButton::kDown || button == PadButton::kLeft ||
         button == PadButton::kRight;
}

}  // namespace

SdlGamepads::SdlGamepads(Clock& clock, Handler handler)
    : handler_(std::move(handler)), poll_(clock, [this] { Poll(); }), repeat_(clock, [this] {
        // The first firing comes after the 500 ms that Direction set; from here on the pace is 33
        // ms. A repeat is another press with no release between.
        if (!held_) return;
        repeat_.SetInterval(kRepeatMs);
        Tell(*held_, true);
      }) {
  poll_.SetInterval(16);
}

SdlGamepads::~SdlGamepads() {
  repeat_.SetEnabled(false);
  Closed();
}

bool SdlGamepads::Start() {
  if (sdl_) return true;
  // This call comes first because it loads the libraries while the event loop turns; the next one
  // then finds them loaded.
  const SdlGamepadLibrary* sdl = LoadSdlGamepadLibrary();
  const SdlLibrary* base = LoadSdlLibrary(nullptr);
  if (!sdl || !base) return false;
  // As for the sound: SDL would otherwise take SIGINT and SIGTERM for quit events of its own.
  base->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (base->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "%s: warning: no gamepads (%s)\n",
                 qUtf8Printable(QCoreApplication::applicationName()), base->SDL_GetError());
    return false;
  }
  // Set only after the subsystem opened, so a failed Start can be tried again, and before Poll,
  // which needs it.
  sdl_ = sdl;
  Poll();
  return true;
}

void SdlGamepads::Opened(int device) {
  if (controller_ || !sdl_->SDL_IsGameController(device)) return;
  controller_ = sdl_->SDL_GameControllerOpen(device);
  if (!controller_) return;
  // Later events name the controller by this instance id, not by the device index it was opened
  // with.
  instance_ = sdl_->SDL_JoystickInstanceID(sdl_->SDL_GameControllerGetJoystick(controller_));
  Watch();
}

void SdlGamepads::Watch() {
  const char* path = sdl_->SDL_JoystickPath(sdl_->SDL_GameControllerGetJoystick(controller_));
  // Non-blocking, as the drain below reads until nothing is left and would otherwise hang the
  // event loop.
  device_fd_ = path ? ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (device_fd_ < 0) {
    poll_.SetEnabled(true);
    return;
  }
  device_ = std::make_unique<QSocketNotifier>(device_fd_, QSocketNotifier::Read);
  QObject::connect(device_.get(), &QSocketNotifier::activated, &calls_, [this] {
    char drained[512];
    while (::read(device_fd_, drained, sizeof drained) > 0) {
    }
    Poll();
  });
}

void SdlGamepads::Closed() {
  poll_.SetEnabled(false);
  // The notifier goes before its descriptor is closed, so it never watches a closed number.
  device_.reset();
  if (device_fd_ >= 0) ::close(device_fd_);
  device_fd_ = -1;
  if (controller_) sdl_->SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  instance_ = -1;
}

void SdlGamepads::Direction(PadButton button, bool pressed) {
  if (pressed) {
    // The latest press takes over the repeat: with up held, pressing left repeats left, and
    // releasing up then leaves left repeating.
    held_ = button;
    repeat_.SetInterval(kRepeatDelayMs);
    repeat_.SetEnabled(true);
  } else if (held_ == button) {
    held_.reset();
    repeat_.SetEnabled(false);
  }
  Tell(button, pressed);
}

void SdlGamepads::Tell(PadButton button, bool pressed) {
  QMetaObject::invokeMethod(
      &calls_, [this, button, pressed] { handler_(button, pressed); }, Qt::QueuedConnection);
}

void SdlGamepads::Poll() {
  if (!sdl_) return;
  SDL_Event event;
  while (sdl_->SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED:
        Opened(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (event.cdevice.which == instance_ && controller_) {
          Closed();
          // Closed has set instance_ to -1, so a late button-up would be ignored; the release is
          // told here instead.
          if (held_) Direction(*held_, false);
          // Another one still connected takes its place.
          for (int i = 0; i < sdl_->SDL_NumJoysticks() && !controller_; ++i) Opened(i);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.which != instance_) break;
        if (const auto button = ButtonOf(event.cbutton.button)) {
          const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
          if (IsDirection(*button))
            Direction(*button, pressed);
          else
            Tell(*button, pressed);
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.which != instance_) break;
        const bool x = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (!x && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        std::optional<PadButton> now;
        // SDL's vertical axis grows downwards: -20000 on it is up, 20000 down, 5000 neither.
        if (event.caxis.value <= -kStickLean) now = x ? PadButton::kLeft : PadButton::kUp;
        if (event.caxis.value >= kStickLean) now = x ? PadButton::kRight : PadButton::kDown;
        std::optional<PadButton>& was = x ? stick_x_ : stick_y_;
        if (now == was) break;
        // A stick thrown from left to right releases left before it presses right.
        if (was) Direction(*was, false);
        was = now;
        if (now) Direction(*now, true);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace kw
