/*
 * Covers a window and takes its keys while shown, through an event filter on the application that
 * showEvent installs and hideEvent or the destructor removes. The flag shielding_ tells whether
 * the filter is in place, so a second show event does not install it again.
 */
#include "port/comforts/window_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace kw {

WindowPanel::WindowPanel(QWidget* window) : QWidget(window) {
  setGeometry(window->rect());
}

WindowPanel::~WindowPanel() {
  if (shielding_) qApp->removeEventFilter(this);
}

bool WindowPanel::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window()) return false;
  if (type == QEvent::KeyPress) Key(*static_cast<QKeyEvent*>(event));
  // Releases are swallowed as well, though only presses reach Key().
  return true;
}

void WindowPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shielding_) qApp->installEventFilter(this);
  shielding_ = true;
}

void WindowPanel::TakeKeyboard(QWidget& first) {
  // Read before setFocus below, which would otherwise make the panel's own control the one to
  // return to.
  ReturnFocusTo(window()->focusWidget());
  raise();
  first.setFocus(Qt::OtherFocusReason);
}

void WindowPanel::hideEvent(QHideEvent* event) {
  if (shielding_) qApp->removeEventFilter(this);
  shielding_ = false;
  if (return_focus_ && return_focus_->isVisible()) return_focus_->setFocus(Qt::OtherFocusReason);
  QWidget::hideEvent(event);
}

void WindowPanel::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void WindowPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

void WindowPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}

void WindowPanel::PaintBox(QPainter& painter, const QRect& box) {
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
}

}  // namespace kw
