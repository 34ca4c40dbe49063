/*
 * Shows one window full screen by making it a child of a black top-level window, and turns it back
 * into a window of its own on Release. The constructor saves the parent, flags and modality that
 * Release puts back. In between, the event filter and closeEvent keep the two together, so hiding
 * the inner window hides the host too.
 */
#include "port/full_screen_host.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>

namespace kw {

FullScreenHost::FullScreenHost(QWidget& window)
    : QWidget(nullptr, Qt::Window),
      window_(&window),
      parent_(window.parentWidget()),
      flags_(window.windowFlags()),
      modality_(window.windowModality()) {
  setWindowTitle(window.windowTitle());
  setWindowIcon(window.windowIcon());
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setWindowModality(modality_);
  if (QScreen* screen = window.screen()) setScreen(screen);

  // A window that is deleted while held takes its host with it.
  connect(&window, &QObject::destroyed, this, [this] {
    hide();
    deleteLater();
  });
  // Reparenting hides the window, so its focus and visibility are noted first. The event filter
  // goes on afterwards, so that this hide does not reach it.
  QPointer<QWidget> focus = window.focusWidget();
  const bool shown = window.isVisible();
  window.setParent(this, Qt::Widget);
  window.installEventFilter(this);
  Centre();
  if (shown) window.show();
  if (QScreen* on = screen()) setGeometry(on->geometry());
  showFullScreen();
  activateWindow();
  if (focus) {
    focus->setFocus(Qt::ActiveWindowFocusReason);
  } else {
    window.setFocus(Qt::ActiveWindowFocusReason);
  }
}

FullScreenHost::~FullScreenHost() {
  // The QWidget destructor deletes children, so a window still held must be handed back before it
  // runs.
  if (window_) Release(window_->mapToGlobal(QPoint()));
}

void FullScreenHost::Release(QPoint corner) {
  if (!window_) return;
  QWidget& window = *window_;
  // Cleared first, so a resize, close or second Release from here on finds nothing held.
  window_ = nullptr;
  window.removeEventFilter(this);
  QPointer<QWidget> focus = window.focusWidget();
  const bool shown = window.isVisible();
  window.setParent(parent_, flags_);
  window.setWindowModality(modality_);
  // The client area at the corner: the frame comes around it.
  window.setGeometry(QRect(corner, window.size()));
  hide();
  if (shown) {
    window.show();
    window.activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void FullScreenHost::Centre() {
  if (!window_) return;
  // A 605 x 521 window in a 1280 x 800 host goes to (337, 139); a larger one gets a negative
  // position and is cut on both sides.
  window_->move((width() - window_->width()) / 2, (height() - window_->height()) / 2);
}

void FullScreenHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Centre();
}

bool FullScreenHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      // The window closed or hid itself: so does what shows it.
      case QEvent::Hide:
        hide();
        break;
      case QEvent::Show:
        if (!isVisible()) {
          showFullScreen();
          activateWindow();
        }
        break;
      case QEvent::WindowTitleChange:
        setWindowTitle(window_->windowTitle());
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FullScreenHost::closeEvent(QCloseEvent* event) {
  if (window_ && window_->isVisible()) {
    window_->close();
    // The inner window may refuse to close, or no longer be held once close() returns, so window_
    // is tested again.
    if (window_ && window_->isVisible()) {
      event->ignore();
      return;
    }
  }
  QWidget::closeEvent(event);
}

}  // namespace kw
