// The small marks: the tail of a speech balloon and the window icon.

#include "assets.h"

#include <QPainterPath>

namespace assets {

// The tail of a speech balloon: its base lies along the bottom edge, its tip points up.
QImage Huki() {
  QImage image = Canvas(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath wedge;
  wedge.moveTo(4, 32);
  wedge.cubicTo(12, 24, 15, 12, 16, 2);
  wedge.cubicTo(17, 12, 21, 24, 28, 32);
  wedge.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(wedge);
  return image;
}

QImage Icon() {
  QImage image = Canvas(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 220, 246));
  p.drawRoundedRect(QRectF(1, 1, 62, 62), 14, 14);
  Palette(p, QRectF(2, 4, 60, 60));
  return image;
}

}  // namespace assets
