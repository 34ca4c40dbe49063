/*
 * Paints the whole button itself, each layer over the one before: back colour, face, edge, caption
 * and focus frame.
 */
#include "menus/face_button.h"

#include <qdrawutil.h>
#include <QPainter>

namespace kw {

FaceButton::FaceButton(const QString& caption, const QPixmap& face, QColor back, QWidget* parent)
    : QPushButton(caption, parent), face_(face), back_(back) {
  // Enter on the focused button presses it, as Space does.
  setAutoDefault(true);
}

void FaceButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = rect();
  const bool down = isDown();
  painter.fillRect(area, back_);
  // A face taller than the button shows its middle band.
  const QSize size = face_.deviceIndependentSize().toSize();
  // A face 40 high on a button 24 high starts at -8, losing 8 rows at the top and 8 at the bottom.
  painter.drawPixmap((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, face_);

  QPalette edge = palette();
  edge.setColor(QPalette::Button, back_);
  edge.setColor(QPalette::Light, back_.lighter(150));
  edge.setColor(QPalette::Midlight, back_.lighter(120));
  edge.setColor(QPalette::Dark, back_.darker(160));
  edge.setColor(QPalette::Shadow, back_.darker(300));
  // Without a fill brush only the edge is drawn, so the face stays visible.
  qDrawWinButton(&painter, area, edge, down, nullptr);

  const QRect text_area = down ? area.translated(1, 1) : area;
  painter.setFont(font());
  painter.setPen(isEnabled() ? QColor(0, 0, 0) : back_.darker(140));
  painter.drawText(text_area, Qt::AlignCenter, text());
  if (hasFocus()) {
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    // The outline reaches one pixel beyond the rectangle's width and height, so -5 leaves the same
    // 4 pixels free as on the left and top.
    painter.drawRect(text_area.adjusted(4, 4, -5, -5));
  }
}

}  // namespace kw
