/*
 * Holds top-level windows as centred children of one black window that fills the screen. Take
 * records a window's parent, flags and modality before making it a child, and Release restores
 * them from that record. The list keeps the order of taking, and the last window still shown is
 * the top one. After either step, and whenever a held window shows or hides itself, Follow shows
 * or hides the black window and gives the top one the keyboard.
 */
#include "port/display/full_screen_host.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>

#include <algorithm>

namespace kw {

FullScreenHost::FullScreenHost(QScreen& screen) : QWidget(nullptr, Qt::Window) {
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setScreen(&screen);
  setGeometry(screen.geometry());
}

FullScreenHost::~FullScreenHost() {
  // Held() returns a copy, so Release can erase entries during the loop. The windows must leave
  // here, because the QWidget destructor deletes its remaining children.
  for (QWidget* window : Held()) Release(*window, window->mapToGlobal(QPoint()));
}

bool FullScreenHost::Holds(const QWidget& window) const {
  return std::any_of(held_.begin(), held_.end(),
                     [&](const Holding& h) { return h.window == &window; });
}

std::vector<QWidget*> FullScreenHost::Held() const {
  std::vector<QWidget*> windows;
  for (const Holding& h : held_)
    if (h.window) windows.push_back(h.window);
  return windows;
}

QWidget* FullScreenHost::Top() const {
  // Visibility is asked relative to this window, so a child counts while the black window is still
  // hidden; otherwise Follow would never show it for the first one.
  for (auto it = held_.rbegin(); it != held_.rend(); ++it)
    if (it->window && it->window->isVisibleTo(this)) return it->window;
  return nullptr;
}

void FullScreenHost::Take(QWidget& window) {
  if (Holds(window)) return;
  std::erase_if(held_, [](const Holding& h) { return !h.window; });
  held_.push_back({&window, window.parentWidget(), window.windowFlags(), window.windowModality()});
  if (windowTitle().isEmpty()) {
    setWindowTitle(window.windowTitle());
    setWindowIcon(window.windowIcon());
  }
  QPointer<QWidget> focus = window.focusWidget();
  // Read before setParent, which hides the window.
  const bool shown = window.isVisible();
  window.setParent(this, Qt::Widget);
  window.installEventFilter(this);
  Centre(window);
  if (shown) window.show();
  window.raise();
  Follow();
  if (focus && window.isAncestorOf(focus)) focus->setFocus(Qt::ActiveWindowFocusReason);
}

void FullScreenHost::Release(QWidget& window, QPoint corner) {
  const auto it = std::find_if(held_.begin(), held_.end(),
                               [&](const Holding& h) { return h.window == &window; });
  if (it == held_.end()) return;
  const Holding holding = *it;
  held_.erase(it);
  window.removeEventFilter(this);
  QPointer<QWidget> focus = window.focusWidget();
  const bool shown = window.isVisibleTo(this);
  window.setParent(holding.parent, holding.flags);
  window.setWindowModality(holding.modality);
  // The client area at the corner: the frame comes around it.
  window.setGeometry(QRect(corner, window.size()));
  if (shown) {
    window.show();
    window.activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  Follow();
}

void FullScreenHost::Centre(QWidget& window) {
  // A window 800 wide on a host 1920 wide gets x = 560; one larger than the host gets a negative
  // corner and is cut on both sides.
  window.move((width() - window.width()) / 2, (height() - window.height()) / 2);
}

void FullScreenHost::Follow() {
  QWidget* top = Top();
  if (!top) {
    hide();
    return;
  }
  if (!isVisible()) showFullScreen();
  activateWindow();
  top->raise();
  QWidget* focus = top->focusWidget();
  (focus ? focus : top)->setFocus(Qt::ActiveWindowFocusReason);
}

void FullScreenHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* window : Held()) Centre(*window);
}

bool FullScreenHost::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // A window that closed or hid itself leaves the keyboard to the one beneath; the last one
    // takes the black window with it.
    case QEvent::HideToParent:
    case QEvent::ShowToParent:
      if (watched->isWidgetType())
        QMetaObject::invokeMethod(
            this, [this] { Follow(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FullScreenHost::closeEvent(QCloseEvent* event) {
  if (QWidget* top = Top()) {
    // The close request goes to the top window first; if it refuses and stays shown, the black
    // window stays too.
    top->close();
    if (top->isVisibleTo(this)) {
      event->ignore();
      return;
    }
  }
  QWidget::closeEvent(event);
}

}  // namespace kw
