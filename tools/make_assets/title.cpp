// The title picture: a soft sky over a small pastel town with a clock tower, and the title.

#include "assets.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace assets {
namespace {

// A little cloud of five puffs, `scale` times the usual size.
void Cloud(QPainter& p, qreal x, qreal y, qreal scale) {
  // The white is see-through, so the places where puffs overlap come out denser.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  // Each triple is an x offset, a y offset and a radius, all multiplied by the scale.
  const qreal parts[][3] = {{0, 6, 14}, {14, 0, 18}, {32, 4, 15}, {46, 9, 11}, {20, 10, 16}};
  for (const auto& c : parts)
    p.drawEllipse(QPointF(x + c[0] * scale, y + c[1] * scale), c[2] * scale, c[2] * scale * 0.7);
}

// A house standing on `ground`, its windows lit.
void House(QPainter& p, qreal x, qreal ground, qreal w, qreal h, QColor wall, QColor roof) {
  p.setPen(QPen(QColor(90, 70, 80, 120), 1));
  p.setBrush(wall);
  p.drawRect(QRectF(x, ground - h, w, h));
  QPolygonF top;
  // The eaves reach 3 past each wall, and the ridge rises by 0.55 of the width.
  top << QPointF(x - 3, ground - h) << QPointF(x + w / 2, ground - h - w * 0.55)
      << QPointF(x + w + 3, ground - h);
  p.setBrush(roof);
  p.drawPolygon(top);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 226, 140));
  // Windows are 5 by 6 and stop short of the ground and the right wall. A house at x 4, 30 wide
  // and 40 high on ground 292 gets rows at 258, 270 and 282 and columns at 8 and 18.
  for (qreal wy = ground - h + 6; wy + 7 < ground - 2; wy += 12)
    for (qreal wx = x + 4; wx + 5 < x + w - 2; wx += 10) p.drawRect(QRectF(wx, wy, 5, 6));
}

// The town's clock tower, 26 wide, standing on `ground`.
void ClockTower(QPainter& p, qreal x, qreal ground) {
  p.setPen(QPen(QColor(90, 70, 80, 140), 1));
  p.setBrush(QColor(236, 222, 200));
  p.drawRect(QRectF(x, ground - 92, 26, 92));
  QPolygonF spire;
  spire << QPointF(x - 4, ground - 92) << QPointF(x + 13, ground - 122)
        << QPointF(x + 30, ground - 92);
  p.setBrush(QColor(98, 150, 120));
  p.drawPolygon(spire);
  p.setBrush(QColor(255, 250, 235));
  p.drawEllipse(QPointF(x + 13, ground - 74), 8, 8);
  p.setPen(QPen(QColor(80, 60, 60), 1.4));
  // The hands are fixed: the long one points straight up, the short one just past three.
  p.drawLine(QPointF(x + 13, ground - 74), QPointF(x + 13, ground - 80));
  p.drawLine(QPointF(x + 13, ground - 74), QPointF(x + 17, ground - 73));
}

}  // namespace

// Paints from back to front, as later shapes cover earlier ones: sky, sun, clouds, hills, houses
// and tower, then the lettering.
QImage Title() {
  QImage image = Canvas(300, 300, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient ends at y 240, and below that the last colour simply continues.
  QLinearGradient sky(0, 0, 0, 240);
  sky.setColorAt(0.0, QColor(128, 182, 232));
  sky.setColorAt(0.55, QColor(190, 216, 240));
  sky.setColorAt(1.0, QColor(252, 222, 204));
  p.fillRect(image.rect(), sky);
  QRadialGradient sun(QPointF(236, 196), 90);
  sun.setColorAt(0, QColor(255, 244, 210, 200));
  sun.setColorAt(1, QColor(255, 244, 210, 0));
  // The glow fades to nothing 90 from its centre, so filling the whole picture tints only that
  // circle.
  p.fillRect(image.rect(), sun);
  Cloud(p, 18, 108, 0.9);
  Cloud(p, 212, 124, 0.8);
  Cloud(p, 60, 190, 0.6);
  Cloud(p, 196, 30, 0.5);

  QPainterPath hills;
  hills.moveTo(0, 236);
  hills.cubicTo(70, 206, 140, 230, 190, 218);
  hills.cubicTo(240, 206, 280, 214, 300, 222);
  hills.lineTo(300, 300);
  hills.lineTo(0, 300);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(164, 204, 150));
  p.drawPath(hills);

  const qreal ground = 292;
  House(p, 4, ground, 30, 40, QColor(250, 226, 214), QColor(214, 96, 92));
  House(p, 40, ground, 24, 52, QColor(236, 236, 246), QColor(92, 124, 196));
  House(p, 70, ground, 34, 34, QColor(252, 240, 212), QColor(204, 150, 72));
  House(p, 110, ground, 26, 46, QColor(244, 228, 236), QColor(170, 98, 140));
  House(p, 142, ground, 34, 36, QColor(238, 246, 232), QColor(96, 160, 112));
  // The tower stands clear of the column of buttons, which ends at x 182.
  ClockTower(p, 190, ground);
  House(p, 224, ground, 24, 56, QColor(250, 232, 214), QColor(214, 96, 92));
  House(p, 254, ground, 44, 30, QColor(236, 236, 246), QColor(92, 124, 196));
  // The strip runs from the ground line at 292 to the bottom edge at 300.
  p.fillRect(QRectF(0, ground, 300, 8), QColor(196, 170, 140));

  OutlinedText(p, QStringLiteral("ミルトワ パレッタ"), Font("IPAPGothic", 34, true),
               QPointF(150, 62), QColor(255, 252, 244), QColor(176, 86, 102), 5);
  // The opacity stays on the painter, so it is set after the lettering and touches the palette
  // alone.
  p.setOpacity(0.9);
  Palette(p, QRectF(134, 80, 32, 32));
  return image;
}

}  // namespace assets
