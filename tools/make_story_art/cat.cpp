// Coco, the bakery's grey cat.

#include "characters.h"

#include <QPainterPath>

#include <cmath>

namespace story_art {

// Draws a seated cat in the lower part of a 200 by 400 picture and returns it through OnKey. The
// shapes go from back to front, tail, body, head, face and collar, and each keeps the last pen and
// brush set. Only Face::Sleepy alters the drawing; any other face gets the same open eyes.
QImage Cat(Face face) {  // Coco, the bakery's grey cat, sitting at the bottom of the slot
  QImage img = Transparent(200, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fur(150, 150, 160), dark(90, 90, 100);
  p.setPen(QPen(dark, 2));
  p.setBrush(fur);
  QPainterPath tail;
  tail.moveTo(140, 380);
  tail.cubicTo(190, 370, 190, 300, 160, 290);
  tail.cubicTo(176, 310, 172, 360, 136, 366);
  p.drawPath(tail);
  p.drawEllipse(QRectF(50, 290, 100, 100));  // body
  p.drawEllipse(QPointF(100, 270), 42, 36);  // head
  p.drawPolygon(QPolygonF({{64, 252}, {70, 214}, {92, 240}}));
  p.drawPolygon(QPolygonF({{136, 252}, {130, 214}, {108, 240}}));
  p.setBrush(QColor(250, 190, 200));
  p.drawPolygon(QPolygonF({{70, 246}, {72, 226}, {86, 240}}));
  p.drawPolygon(QPolygonF({{130, 246}, {128, 226}, {114, 240}}));
  p.setBrush(QColor(230, 230, 236));
  p.drawEllipse(QRectF(80, 330, 40, 56));  // chest
  p.drawEllipse(QPointF(84, 386), 10, 7), p.drawEllipse(QPointF(116, 386), 10, 7);
  p.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
  if (face == Face::Sleepy) {
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from the right. From 200
    // through 140 more passes 270, the lowest point, so the closed lids curve downwards; the mouth
    // and collar use the same sweep.
    p.drawArc(QRectF(76, 262, 16, 10), 200 * 16, 140 * 16);
    p.drawArc(QRectF(108, 262, 16, 10), 200 * 16, 140 * 16);
  } else {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(140, 200, 90));
    p.drawEllipse(QPointF(84, 266), 8, 9), p.drawEllipse(QPointF(116, 266), 8, 9);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(84, 266), 2.5, 7), p.drawEllipse(QPointF(116, 266), 2.5, 7);
  }
  p.setPen(QPen(QColor(60, 40, 40), 1.5));
  p.setBrush(QColor(240, 130, 150));
  p.drawPolygon(QPolygonF({{96, 280}, {104, 280}, {100, 285}}));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(90, 282, 10, 8), 200 * 16, 140 * 16);
  p.drawArc(QRectF(100, 282, 10, 8), 200 * 16, 140 * 16);
  p.setPen(QPen(QColor(240, 240, 240), 1.2));
  // Whiskers start 5 apart at the muzzle and end 9 apart, so they fan out.
  for (int k = -1; k <= 1; ++k) {
    p.drawLine(QPointF(78, 284 + k * 5), QPointF(44, 280 + k * 9));
    p.drawLine(QPointF(122, 284 + k * 5), QPointF(156, 280 + k * 9));
  }
  p.setPen(QPen(QColor(200, 60, 60), 5));
  p.drawArc(QRectF(70, 280, 60, 34), 200 * 16, 140 * 16);  // a red collar
  p.setPen(QPen(QColor(180, 140, 40), 1));
  p.setBrush(QColor(250, 210, 70));
  // The collar's lowest point is 314, so a bell centred at 316 overlaps it and seems to hang
  // there.
  p.drawEllipse(QPointF(100, 316), 5, 5);
  return OnKey(img);
}

}  // namespace story_art
