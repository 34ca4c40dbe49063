#pragma once

#include "support/game_fixture.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kw::test {

// Whether the player would see `w` once its window is up.
inline bool Shown(const QWidget* w) {
  return !w->isHidden();
}

// A click in the middle of a control, as the player makes it.
inline void Click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Moves the pointer through the window system to `at` of `target` (its own coordinates), so the
// window delivers the movement to whatever control lies there.
inline void MoveTo(QWidget* target, QPoint at = {-1, -1}) {
  if (at == QPoint(-1, -1)) at = target->rect().center();
  QWidget* window = target->window();
  QTest::mouseMove(window->windowHandle(), target->mapTo(window, at));
}

}  // namespace kw::test
