#include "port/gamepad_keys.h"

#include "menus/face_button.h"
#include "menus/form0.h"
#include "menus/form3.h"
#include "menus/form4.h"
#include "port/backlog.h"
#include "port/comforts_menu.h"
#include "port/slot_panel.h"
#include "scenario/form1.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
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

// The game window that `widget` is in, also while a full screen holds it as a control. A dialog
// or a box the game window owns is a window of its own, never a part of the game window.
Form1* GameWindowOf(QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* game = qobject_cast<Form1*>(widget)) return game;
    if (widget->isWindow()) return nullptr;
  }
  return nullptr;
}

// Whether a window in front waits for an answer and keeps `widget` from the player's input, as
// the desktop keeps keys and clicks from the windows beneath it.
bool HeldBack(const QWidget& widget, const QWidget& modal) {
  return widget.window() != modal.window() && !modal.isAncestorOf(&widget);
}

// Where a gamepad's button goes: to the control that has the keyboard, or else to the window in
// front, or else to the game window or the title menu shown, as a desktop gives them the keyboard
// back when a window closes. A window that waits for an answer takes it even before the desktop
// has given it the keyboard: a press of a button is no input the desktop sees, so a desktop that
// keeps new windows from taking the keyboard away from what the player was typing into may leave
// it with the window beneath.
QWidget* Target() {
  QWidget* modal = QApplication::activeModalWidget();
  if (QWidget* focus = QApplication::focusWidget(); focus && !(modal && HeldBack(*focus, *modal)))
    return focus;
  if (modal) return modal->focusWidget() ? modal->focusWidget() : modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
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

// The directions, A and B in a window of controls: a dialog, a box, the chapter select, the
// comforts menu or the name entry. Left and right change what an option set or a slider holds, as
// the arrow keys do there; elsewhere they move round the controls as up and down do.
void AmongControls(QWidget& target, PadButton button) {
  switch (button) {
    case PadButton::kLeft:
    case PadButton::kRight:
      // Right is more whichever way a slider stands: a vertical scroll bar's arrow keys count
      // downwards.
      if (auto* slider = qobject_cast<QAbstractSlider*>(&target)) {
        slider->triggerAction(button == PadButton::kLeft ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
        return;
      }
      if (qobject_cast<QRadioButton*>(&target)) {
        TapKey(target, button == PadButton::kLeft ? Qt::Key_Left : Qt::Key_Right);
        return;
      }
      TapKey(target, button == PadButton::kLeft ? Qt::Key_Backtab : Qt::Key_Tab);
      return;
    case PadButton::kUp:
      TapKey(target, Qt::Key_Backtab);
      return;
    case PadButton::kDown:
      TapKey(target, Qt::Key_Tab);
      return;
    case PadButton::kA:
      if (auto* control = qobject_cast<QAbstractButton*>(&target))
        control->click();
      else
        TapKey(target, Qt::Key_Return);
      return;
    case PadButton::kB:
      // A question box takes its default answer, wherever the keyboard is in it.
      if (auto* box = qobject_cast<QMessageBox*>(target.window())) {
        if (QPushButton* answer = box->defaultButton()) {
          answer->click();
          return;
        }
      }
      // The chapter select goes back as its BACK button does; Escape means nothing there.
      if (auto* select = qobject_cast<Form4*>(target.window())) {
        select->Command1.back()->click();
        return;
      }
      TapKey(target, Qt::Key_Escape);
      return;
    default:
      return;
  }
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
    // In the slot panel RB turns the page, as LB turns it back.
    if (Form1* game = GameWindowOf(target); game && ShownIn<SlotPanel>(*game)) {
      if (pressed) SlotPanelButton(*target, button);
      return;
    }
    SendKey(*target, Qt::Key_Control, pressed, pressed ? Qt::ControlModifier : Qt::NoModifier);
    return;
  }
  if (!pressed) return;
  if (button == PadButton::kBack) {
    TapKey(*target, Qt::Key_F11);
    return;
  }

  Form1* game = GameWindowOf(target);
  if (!game) {
    AmongControls(*target, button);
    return;
  }
  // The name entry keeps its window's keys while it is open, wherever the focus sat before.
  if (Form3* entry = ShownIn<Form3>(*game)) {
    if (!entry->isAncestorOf(target)) target = entry->focusWidget() ? entry->focusWidget() : entry;
    AmongControls(*target, button);
    return;
  }
  if (ShownIn<BacklogPanel>(*game)) {
    switch (button) {
      case PadButton::kUp:
      case PadButton::kLeftShoulder:
        TapKey(*target, Qt::Key_Up);
        return;
      case PadButton::kDown:
        // Down on past the end goes back to the game, as Page Down does there.
        TapKey(*target, Qt::Key_PageDown);
        return;
      case PadButton::kA:
        // Back to the message at the caret, once asked.
        TapKey(*target, Qt::Key_Return);
        return;
      case PadButton::kB:
        TapKey(*target, Qt::Key_Escape);
        return;
      default:
        return;
    }
  }
  if (ShownIn<SlotPanel>(*game)) {
    SlotPanelButton(*target, button);
    return;
  }
  if (ShownIn<ComfortsMenu>(*game)) {
    if (button == PadButton::kStart)
      TapKey(*target, Qt::Key_Escape);
    else
      AmongControls(*target, button);
    return;
  }
  switch (button) {
    case PadButton::kA:
    case PadButton::kB:
      // At the end panel the game is over: A and B leave it, as the window's close button does.
      if (game->pic_end->isVisible()) {
        game->close();
        return;
      }
      if (button == PadButton::kA) TapKey(*target, Qt::Key_Return);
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

}  // namespace kw
