#include "menus/framed_window.h"

#include "platform/widgets/widgets.h"
#include "window_look.h"

#include <qdrawutil.h>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace kw {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ClientArea::SetBackColor(QColor color) {
  back_ = color;
  update();
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  painter.drawPixmap(0, 0, picture_);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit MouseMove();
}

FramedWindow::FramedWindow(QSize client_size, Qt::WindowFlags kind, QWidget* parent)
    : QWidget(parent, kind | Qt::FramelessWindowHint) {
  // No title bar shows it, but the task bar and the window list do.
  setWindowTitle(kGameTitle);
  setFixedSize(client_size + QSize(2 * kBorder, 2 * kBorder));
  client_ = new ClientArea(this);
  client_->setGeometry(QRect(QPoint(kBorder, kBorder), client_size));
}

void FramedWindow::paintEvent(QPaintEvent* /*event*/) {
  // The raised two-pixel edge of a dialog with one pixel of the face colour inside it.
  QPainter painter(this);
  QPalette frame = palette();
  frame.setColor(QPalette::Button, kFaceColour);
  frame.setColor(QPalette::Light, QColor(255, 255, 255));
  frame.setColor(QPalette::Midlight, kFaceColour);
  frame.setColor(QPalette::Mid, QColor(128, 128, 128));
  frame.setColor(QPalette::Dark, QColor(128, 128, 128));
  frame.setColor(QPalette::Shadow, QColor(64, 64, 64));
  painter.fillRect(rect(), frame.button());
  qDrawWinPanel(&painter, rect(), frame, /*sunken=*/false);
}

void FramedWindow::setVisible(bool visible) {
  // Placed before the window system shows it: a frameless window moved while it is being shown
  // is not always where the toolkit then believes it is (with a screen reader listening, Qt keeps
  // the place it had before), and dialogs opened over it would open elsewhere.
  if (visible && !centred_ && isWindow()) {
    centred_ = true;
    CentreOnScreen(*this);
  }
  QWidget::setVisible(visible);
}

}  // namespace kw
