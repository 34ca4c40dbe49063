#include "port/gamepad_keys.h"

#include "menus/form0.h"
#include "port/backlog.h"
#include "port/comforts_menu.h"
#include "scenario/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace kw {

namespace {

// A gamepad among the input devices, as udev names them: a joystick's event device or its old
// joystick interface.
bool AGamepadIsThere() {
  if (!QDir(QStringLiteral("/dev/input/by-id"))
           .entryList({QStringLiteral("*-event-joystick")}, QDir::System | QDir::Files)
           .isEmpty())
    return true;
  return !QDir(QStringLiteral("/dev/input"))
              .entryList({QStringLiteral("js*")}, QDir::System | QDir::Files)
              .isEmpty();
}

void SendKey(QWidget& target, int key, bool pressed, Qt::KeyboardModifiers modifiers = {}) {
  QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(&target, &event);
}

void TapKey(QWidget& target, int key) {
  SendKey(target, key, true);
  SendKey(target, key, false);
}

// The game window that `widget` is in, also while a full screen holds it as a control.
Form1* GameWindowOf(QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (auto* game = qobject_cast<Form1*>(widget)) return game;
  return nullptr;
}

// Where a gamepad's button goes: to the control that has the keyboard, or else to the window in
// front, or else to the game window or the title menu shown, as a desktop gives them the keyboard
// back when a window closes.
QWidget* Target() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* title = nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!widget->isVisible()) continue;
    if (qobject_cast<Form1*>(widget)) return widget;
    if (qobject_cast<Form0*>(widget)) title = widget;
  }
  return title;
}

template <typename T>
T* ShownIn(QWidget& window) {
  for (T* panel : window.findChildren<T*>())
    if (panel->isVisible()) return panel;
  return nullptr;
}

// Whether the keyboard is with the game window's play (the window, or a control of it that hands
// its keys to it), not with a control that takes keys of its own (the name entry).
bool InPlay(Form1& game, QWidget& target) {
  for (QWidget* w = &target; w && w != &game; w = w->parentWidget())
    if (qobject_cast<QLineEdit*>(w)) return false;
  return true;
}

}  // namespace

GamepadKeys::GamepadKeys(Clock& clock, QObject* parent)
    : QObject(parent),
      gamepads_(clock, [this](PadButton button, bool pressed) { Button(button, pressed); }) {}

void GamepadKeys::WatchForGamepads() {
  connect(&devices_, &QFileSystemWatcher::directoryChanged, this, &GamepadKeys::LookForGamepads);
  for (const char* folder : {"/dev/input", "/dev/input/by-id"})
    if (QDir(QString::fromLatin1(folder)).exists()) devices_.addPath(QString::fromLatin1(folder));
  LookForGamepads();
}

void GamepadKeys::LookForGamepads() {
  if (gamepads_.Started()) {
    // A controller plugged in or pulled out: SDL is told now, and again once the system has
    // given the new device its permissions.
    gamepads_.Poll();
    QTimer::singleShot(1000, this, [this] { gamepads_.Poll(); });
    return;
  }
  if (AGamepadIsThere()) Start();
}

bool GamepadKeys::Start() {
  return gamepads_.Start();
}

void GamepadKeys::Button(PadButton button, bool pressed) {
  QWidget* target = Target();
  if (!target) return;
  // Held down and let go as the keys they stand for.
  if (button == PadButton::kRightShoulder) {
    SendKey(*target, Qt::Key_Control, pressed, pressed ? Qt::ControlModifier : Qt::NoModifier);
    return;
  }
  if (!pressed) return;
  if (button == PadButton::kBack) {
    TapKey(*target, Qt::Key_F11);
    return;
  }

  Form1* game = GameWindowOf(target);
  if (game && ShownIn<BacklogPanel>(*game)) {
    switch (button) {
      case PadButton::kUp:
      case PadButton::kLeftShoulder:
        TapKey(*target, Qt::Key_Up);
        return;
      case PadButton::kDown:
        // Down on past the end goes back to the game, as Page Down does there.
        TapKey(*target, Qt::Key_PageDown);
        return;
      case PadButton::kB:
        TapKey(*target, Qt::Key_Escape);
        return;
      default:
        return;
    }
  }
  if (game && !ShownIn<ComfortsMenu>(*game) && InPlay(*game, *target)) {
    switch (button) {
      case PadButton::kA:
        TapKey(*target, Qt::Key_Return);
        return;
      case PadButton::kY:
        emit game->main->Click();
        return;
      case PadButton::kUp:
      case PadButton::kLeftShoulder:
        TapKey(*target, Qt::Key_PageUp);
        return;
      case PadButton::kStart:
        TapKey(*target, Qt::Key_Escape);
        return;
      default:
        return;
    }
  }

  // Everywhere else the keyboard goes round the controls.
  switch (button) {
    case PadButton::kUp:
    case PadButton::kLeft:
      TapKey(*target, Qt::Key_Backtab);
      return;
    case PadButton::kDown:
    case PadButton::kRight:
      TapKey(*target, Qt::Key_Tab);
      return;
    case PadButton::kA:
      if (auto* control = qobject_cast<QAbstractButton*>(target))
        control->click();
      else
        TapKey(*target, Qt::Key_Return);
      return;
    case PadButton::kB:
      TapKey(*target,
             qobject_cast<QMessageBox*>(target->window()) ? Qt::Key_Return : Qt::Key_Escape);
      return;
    case PadButton::kStart:
      if (game) TapKey(*target, Qt::Key_Escape);
      return;
    default:
      return;
  }
}

}  // namespace kw
