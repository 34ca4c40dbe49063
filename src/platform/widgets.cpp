#include "platform/widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace kw {

PictureBox::PictureBox(Surface& surface, bool sunken_border, QWidget* parent)
    : QFrame(parent), surface_(surface) {
  if (sunken_border) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_.SetRefreshHandler([this] { repaint(); });
}

PictureBox::~PictureBox() { surface_.SetRefreshHandler({}); }

void PictureBox::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, QColor::fromRgb(surface_.BackColor()));
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), surface_.Image());
  }
  QFrame::paintEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  event->accept();
  if (click) emit Click();
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  event->accept();
  if (click) emit Click();
}

}  // namespace kw
