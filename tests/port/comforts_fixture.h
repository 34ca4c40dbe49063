#pragma once

#include "port/comforts.h"
#include "port/comforts_menu.h"
#include "scenario/runner_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QSpontaneKeyEvent>
#include <QTextEdit>
#include <QWheelEvent>

#include <deque>
#include <functional>

namespace kw::test {

// A game window with the port's comforts, as the program plays it. Input goes through the
// window system to whatever has the keyboard or lies under the pointer. Whenever a loop waits,
// an open settings dialog, name entry or question is answered, or else the next scripted step
// runs.
class ComfortsTest : public RunnerTest {
 protected:
  ComfortsTest() : comforts(game) { game.port = &comforts; }
  ~ComfortsTest() override { clock.SetIdleHook({}); }

  Form1& Open() {
    RunnerTest::Open();
    clock.SetIdleHook([this] { return Idle(); });
    return *window;
  }
  GameWindowComforts& Port() { return *ComfortsOf(*window); }

  // Steps run one at a time whenever a loop has nothing else to do.
  void Then(std::function<void()> step) { steps.push_back(std::move(step)); }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
  }
  void KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(window->windowHandle(), key, modifiers);
  }
  void KeyUp(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyRelease(window->windowHandle(), key, modifiers);
  }
  // One notch of the wheel over `at` of the window (up for a positive count), to the control
  // there, handed on to its parents as the window system does.
  void Wheel(int notches, QPoint at = {300, 200}) {
    QWidget* target = window->childAt(at);
    if (!target) target = window.get();
    const QPointF local = target->mapFrom(window.get(), QPointF(at));
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Handed to the application directly, as QTest does: sendEvent would take it for one the
    // program sent itself, which goes to no parent.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
  }
  void RightClick(QPoint at = {300, 200}) {
    QWidget* target = window->childAt(at);
    QTest::mouseClick(target, Qt::RightButton, {}, target->mapFrom(window.get(), at));
  }

  BacklogPanel* Panel() const { return FindShown<BacklogPanel>(); }
  QString Listed() const {
    return Panel() ? Panel()->view()->toPlainText() : QStringLiteral("<closed>");
  }

  bool Idle() {
    if (AnswerDialogs()) return true;
    if (auto* box = FindShown<QMessageBox>()) {
      questions << box->text();
      const QList<QAbstractButton*> buttons = box->buttons();
      for (QAbstractButton* button : buttons)
        if (box->buttonRole(button) == (answer_yes ? QMessageBox::YesRole : QMessageBox::NoRole))
          QTest::mouseClick(button, Qt::LeftButton);
      // A box that tells and asks nothing is closed by its one button.
      if (buttons.size() == 1 && box->isVisible())
        QTest::mouseClick(buttons.front(), Qt::LeftButton);
      return true;
    }
    if (steps.empty()) {
      // A comforts menu that a key opened is left at once, as the player leaves it by Escape.
      if (auto* menu = FindShown<ComfortsMenu>()) {
        menu->hide();
        return true;
      }
      return false;
    }
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
    return true;
  }

  kw::Comforts comforts;
  std::deque<std::function<void()>> steps;
  QStringList questions;
  bool answer_yes = true;
};

}  // namespace kw::test
