// The profile page's background: parchment with a frame, the heading, and two portraits beside
// the short lines at the top.

#include "assets.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assets {
namespace {

// A round portrait of a townsperson, 38 in radius, centred on `centre`.
void Portrait(QPainter& p, QPointF centre, QColor hair, QColor clothes, bool scarf) {
  p.save();
  QPainterPath frame;
  frame.addEllipse(centre, 38, 38);
  p.setPen(QPen(QColor(150, 110, 80), 2));
  QLinearGradient back(centre.x(), centre.y() - 38, centre.x(), centre.y() + 38);
  back.setColorAt(0, QColor(200, 224, 244));
  back.setColorAt(1, QColor(250, 232, 214));
  p.setBrush(back);
  p.drawPath(frame);
  p.setClipPath(frame);
  p.setPen(Qt::NoPen);
  p.setBrush(clothes);
  p.drawEllipse(QPointF(centre.x(), centre.y() + 40), 30, 24);
  if (scarf) {
    p.setBrush(QColor(214, 52, 60));
    p.drawRoundedRect(QRectF(centre.x() - 14, centre.y() + 12, 28, 8), 4, 4);
  }
  p.setBrush(QColor(252, 224, 200));
  p.drawEllipse(QPointF(centre.x(), centre.y() - 2), 15, 17);
  p.setBrush(hair);
  QPainterPath fringe;
  fringe.moveTo(centre.x() - 17, centre.y() - 2);
  fringe.cubicTo(centre.x() - 18, centre.y() - 26, centre.x() + 18, centre.y() - 26,
                 centre.x() + 17, centre.y() - 2);
  fringe.cubicTo(centre.x() + 8, centre.y() - 12, centre.x() - 8, centre.y() - 12, centre.x() - 17,
                 centre.y() - 2);
  p.drawPath(fringe);
  p.setBrush(QColor(70, 50, 50));
  p.drawEllipse(QPointF(centre.x() - 6, centre.y() + 1), 1.8, 2.4);
  p.drawEllipse(QPointF(centre.x() + 6, centre.y() + 1), 1.8, 2.4);
  p.restore();
}

}  // namespace

QImage Profile() {
  QImage image = Canvas(400, 500, QColor(250, 242, 226));
  Grain(image, 401, 4, 160);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(170, 128, 96), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(5, 5, 390, 490), 8, 8);
  p.setPen(QPen(QColor(170, 128, 96, 120), 1));
  p.drawRoundedRect(QRectF(9.5, 9.5, 381, 481), 6, 6);

  OutlinedText(p, QStringLiteral("PROFILE"), Font("DejaVu Serif", 20, true), QPointF(200, 27),
               QColor(150, 96, 70), QColor(255, 250, 240), 3);
  Palette(p, QRectF(290, 14, 32, 32));

  // The two portraits beside the short lines of the hero (grid rows 0-4) and of the baker's
  // daughter (rows 6-11); the long lines below are split by rows 18 and 22.
  Portrait(p, QPointF(108, 86), QColor(150, 100, 60), QColor(80, 96, 120), false);
  Portrait(p, QPointF(108, 190), QColor(190, 96, 52), QColor(232, 110, 100), true);
  p.setPen(QPen(QColor(170, 128, 96, 140), 1, Qt::DashLine));
  for (const qreal y : {132.5, 341.5, 405.5}) p.drawLine(QPointF(24, y), QPointF(376, y));
  p.setPen(QPen(QColor(170, 128, 96), 1));
  p.drawLine(QPointF(40, 261.5), QPointF(120, 261.5));
  p.drawLine(QPointF(280, 261.5), QPointF(360, 261.5));
  return image;
}

}  // namespace assets
