// The parts of a companion's face: eyes, brows and mouth, for each expression.

#include "characters.h"

#include <QPainterPath>

#include <cmath>

namespace story_art {

// Draws the eyes, brows and mouth of a face around centre points that the caller passes, with
// shapes and sizes picked by the expression. The functions share no state of their own, and each
// sets the pen it needs. Arc angles are in sixteenths of a degree, counter-clockwise from three
// o'clock: 20 to 160 degrees is an arch, 200 to 340 a bowl.
void Eye(QPainter& p, QPointF c, Face face, QColor iris, bool left) {
  const QColor line(50, 36, 36);
  p.setPen(QPen(line, 2.4, Qt::SolidLine, Qt::RoundCap));
  switch (face) {
    case Face::Smile:
    case Face::Laugh:
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(c.x() - 8, c.y() - 4, 16, 12), 20 * 16, 140 * 16);
      return;
    case Face::Sleepy:
      p.drawLine(QPointF(c.x() - 8, c.y() + 2), QPointF(c.x() + 8, c.y() + 2));
      return;
    default:
      break;
  }
  // These are half axes, so a surprised eye is 18 wide and 26 high. An expression without a case
  // above gets an open eye.
  const double h = face == Face::Surprised ? 13 : face == Face::Think ? 7 : 11;
  const double w = face == Face::Surprised ? 9 : 8;
  p.setPen(QPen(line, 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(c, w, h);
  p.setPen(Qt::NoPen);
  p.setBrush(iris);
  // The iris sits 1 lower but stays inside the white: for h = 11 it reaches 9.58 below the centre.
  p.drawEllipse(QPointF(c.x(), c.y() + 1), w * 0.7, h * 0.78);
  p.setBrush(iris.darker(220));
  p.drawEllipse(QPointF(c.x(), c.y() + 1.5), w * 0.32, h * 0.38);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(c.x() - 2.5, c.y() - 3), 2.2, 2.2);
  // Upper lid.
  p.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(c.x() - w, c.y() - h, 2 * w, 2 * h), 30 * 16, 120 * 16);
  if (face == Face::Sad) {  // a tear under one eye
    if (left) {
      p.setPen(QPen(QColor(90, 150, 230), 1));
      p.setBrush(QColor(170, 210, 255));
      p.drawEllipse(QPointF(c.x() + 2, c.y() + h + 6), 2.5, 4);
    }
  }
}

void Brows(QPainter& p, QPointF l, QPointF r, Face face, QColor hair) {
  p.setPen(QPen(hair.darker(160), 2.6, Qt::SolidLine, Qt::RoundCap));
  double tilt = 0, lift = 0;
  if (face == Face::Sad) tilt = 4;
  if (face == Face::Surprised) lift = -5;
  if (face == Face::Think) tilt = -3;
  p.drawLine(QPointF(l.x() - 9, l.y() + lift + tilt), QPointF(l.x() + 8, l.y() + lift - tilt));
  // A positive tilt lowers the outer ends and raises the inner ones. Think has -3: the left brow
  // runs from -3 to +3, while the right one, with its extra lift, runs from -3 to -5 and looks
  // raised.
  p.drawLine(QPointF(r.x() - 8, r.y() + lift - tilt + (face == Face::Think ? -6 : 0)),
             QPointF(r.x() + 9, r.y() + lift + tilt + (face == Face::Think ? -2 : 0)));
}

void Mouth(QPainter& p, QPointF c, Face face) {
  const QColor line(140, 60, 60);
  p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (face) {
    case Face::Smile:
    case Face::Blush:
      p.drawArc(QRectF(c.x() - 9, c.y() - 7, 18, 12), 200 * 16, 140 * 16);
      break;
    case Face::Laugh: {
      QPainterPath m;
      m.moveTo(c.x() - 11, c.y() - 3);
      // The control point at +16 pulls the curve only halfway there, to +6.5.
      m.quadTo(c.x(), c.y() + 16, c.x() + 11, c.y() - 3);
      m.closeSubpath();
      p.setBrush(QColor(200, 80, 90));
      p.drawPath(m);
      break;
    }
    case Face::Surprised:
      p.setBrush(QColor(200, 90, 100));
      p.drawEllipse(c, 5, 6);
      break;
    case Face::Sad:
      p.drawArc(QRectF(c.x() - 8, c.y(), 16, 10), 20 * 16, 140 * 16);
      break;
    case Face::Think:
      p.drawLine(QPointF(c.x() - 6, c.y() + 1), QPointF(c.x() + 7, c.y() - 1));
      break;
    case Face::Sleepy:
      p.setBrush(QColor(200, 90, 100));
      p.drawEllipse(c, 3, 3);
      break;
    case Face::Normal:
      p.drawArc(QRectF(c.x() - 6, c.y() - 4, 12, 7), 200 * 16, 140 * 16);
      break;
  }
}

}  // namespace story_art
