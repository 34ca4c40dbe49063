#pragma once

#include <QApplication>

namespace kw::test {

// Makes `window` the window that has the keyboard, at once, or none: what the desktop does when
// the player clicks another program. Qt 6.5 deprecated this for QWidget::activateWindow(), which
// only asks the window system and cannot give the keyboard to no window; the tests need both,
// synchronously, on Qt 6.4 and 6.8 alike.
inline void SetActiveWindow(QWidget* window) {
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(window);
  QT_WARNING_POP
}

}  // namespace kw::test
