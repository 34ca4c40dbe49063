#pragma once

#include "platform/time/virtual_clock.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>

namespace kw::test {

// The player inside a modal window: whenever the window's loop has nothing to do, the next step
// runs. With no steps left, time runs on to the next timer or scheduled action.
class DialogPlayer {
 public:
  explicit DialogPlayer(VirtualClock& clock) : clock_(clock) {
    clock_.SetIdleHook([this] { return Next(); });
  }
  ~DialogPlayer() { clock_.SetIdleHook({}); }
  DialogPlayer(const DialogPlayer&) = delete;
  DialogPlayer& operator=(const DialogPlayer&) = delete;

  DialogPlayer& Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  bool Done() const { return steps_.empty(); }

 private:
  bool Next() {
    if (steps_.empty()) return false;
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  }

  VirtualClock& clock_;
  std::deque<std::function<void()>> steps_;
};

// Moves the pointer over `widget` through the window system, as a real pointer moves: only
// widgets that track the mouse hear of it, and a move to where the pointer already is counts
// for nothing.
inline void PointAt(QWidget* widget, QPoint at = {8, 8}) {
  QWidget* window = widget->window();
  QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
}

// An option button takes a click only on its indicator or caption.
inline void ClickOption(QAbstractButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

inline void Click(QWidget* widget, QPoint at = {}) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

}  // namespace kw::test
