#include "port/input/gamepad_keys.h"

#include "lookup/look_up_panel.h"
#include "menus/face_button.h"
#include "menus/form0.h"
#include "menus/form3.h"
#include "menus/form4.h"
#include "port/comforts/comforts.h"
#include "port/comforts/comforts_menu.h"
#include "port/reading/backlog.h"
#include "port/saves/slot_panel.h"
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

void Send(QWidget& target, KeyStroke stroke, bool pressed) {
  // A modifier key's press reports itself held, as a desktop's does.
  const Qt::KeyboardModifiers modifiers =
      stroke.modifiers | (pressed ? OwnModifier(stroke.key) : Qt::NoModifier);
  QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, stroke.key, modifiers);
  QCoreApplication::sendEvent(&target, &event);
}

void Tap(QWidget& target, KeyStroke stroke) {
  Send(target, stroke, true);
  Send(target, stroke, false);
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

// A and B in a window of controls act on the control the keyboard is on where a key would not
// do the same: A presses a button, B answers a question box by its default answer and leaves the
// chapter select by BACK (Escape means nothing there). Left and right move a slider as its arrow
// keys do, whichever way it stands. True when the button was taken so.
bool OnControl(QWidget& target, PadButton button) {
  switch (button) {
    case PadButton::kLeft:
    case PadButton::kRight:
      // Right is more whichever way a slider stands: a vertical scroll bar's arrow keys count
      // downwards.
      if (auto* slider = qobject_cast<QAbstractSlider*>(&target)) {
        slider->triggerAction(button == PadButton::kLeft ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
        return true;
      }
      return false;
    case PadButton::kA:
      if (auto* control = qobject_cast<QAbstractButton*>(&target)) {
        control->click();
        return true;
      }
      return false;
    case PadButton::kB:
      // A question box takes its default answer, wherever the keyboard is in it.
      if (auto* box = qobject_cast<QMessageBox*>(target.window())) {
        if (QPushButton* answer = box->defaultButton()) {
          answer->click();
          return true;
        }
      }
      if (auto* select = qobject_cast<Form4*>(target.window())) {
        select->Command1.back()->click();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Where in a game window the button has its meaning: the panel or the name entry in front, else
// the window itself.
KeyPlace PlaceIn(Form1& game) {
  if (ShownIn<Form3>(game)) return KeyPlace::kControls;
  if (ShownIn<BacklogPanel>(game)) return KeyPlace::kBacklog;
  if (ShownIn<SlotPanel>(game)) return KeyPlace::kSlotPanel;
  if (ShownIn<ComfortsMenu>(game)) return KeyPlace::kComfortsMenu;
  const GameWindowComforts* comforts = ComfortsOf(game);
  if (comforts && comforts->look_up.Panel() && comforts->look_up.Panel()->isVisible())
    return KeyPlace::kLookUp;
  return KeyPlace::kGameWindow;
}

// The row for the button at a window of controls: an option set's own, else the window's.
const ComfortButton* AmongControls(const QWidget& target, KeyPlace place, PadButton button) {
  if (qobject_cast<const QRadioButton*>(&target)) {
    if (const ComfortButton* row = ButtonAt(KeyPlace::kOptionSet, button)) return row;
  }
  if (place != KeyPlace::kControls) {
    if (const ComfortButton* row = ButtonAt(place, button); row && row->place == place) return row;
  }
  return ButtonAt(KeyPlace::kControls, button);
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
  // A button held is let go as the key it pressed, wherever the keyboard has gone meanwhile.
  if (!pressed) {
    if (held_ && held_->button == button) {
      if (QWidget* target = Target()) Send(*target, held_->stroke, false);
      held_.reset();
    }
    return;
  }
  QWidget* target = Target();
  if (!target) return;

  Form1* game = GameWindowOf(target);
  KeyPlace place = game ? PlaceIn(*game) : KeyPlace::kControls;
  // The name entry keeps its window's keys while it is open, wherever the focus sat before.
  if (Form3* entry = game ? ShownIn<Form3>(*game) : nullptr; entry && !entry->isAncestorOf(target))
    target = entry->focusWidget() ? entry->focusWidget() : entry;

  const ComfortButton* row = nullptr;
  if (place == KeyPlace::kControls || place == KeyPlace::kComfortsMenu) {
    if (OnControl(*target, button)) return;
    row = AmongControls(*target, place, button);
    if (!row) row = ButtonAt(KeyPlace::kEveryWindow, button);
  } else if (place == KeyPlace::kGameWindow || place == KeyPlace::kLookUp) {
    if (game->pic_end->isVisible() && (button == PadButton::kA || button == PadButton::kB)) {
      // At the end panel the game is over: A and B leave it, as the window's close button does.
      game->close();
      return;
    }
    if (button == PadButton::kY) {
      // Y opens the display settings, as a click on the stage does.
      emit game->main->Click();
      return;
    }
    // Over the look-up panel the game window's buttons keep their meaning beside its own.
    row = ButtonAt(place, button);
    if (!row) row = ButtonAt(KeyPlace::kGameWindow, button);
  } else {
    row = ButtonAt(place, button);
  }
  if (!row) return;
  const KeyStroke stroke = KeyOf(*row);
  if (IsModifierKey(stroke.key)) {
    Send(*target, stroke, true);
    held_ = Held{button, stroke};
    return;
  }
  Tap(*target, stroke);
}

}  // namespace kw
