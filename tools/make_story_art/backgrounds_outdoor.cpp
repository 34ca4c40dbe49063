// The backgrounds out of doors: the square by day and on festival night, the high street at dusk
// and the hill above the town.

#include "scenery.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace story_art {
namespace {

// A ridge of hills across the picture, about `base` from the top.
void Hill(QPainter& p, double base, QColor c, Random& rnd) {
  QPainterPath path;
  path.moveTo(0, 400), path.lineTo(0, base);
  for (int x = 0; x <= 600; x += 50)
    path.lineTo(x, base - 20 * std::sin(x / 110.0) - rnd.Range(0, 6));
  path.lineTo(600, 400), path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(path);
}

// A string of flags across the square from height `y0`, sagging by about `sag`.
void Bunting(QPainter& p, double y0, double sag, Random& rnd) {
  const QColor flags[] = {
      {230, 70, 70}, {250, 200, 60}, {70, 150, 220}, {90, 180, 100}, {240, 130, 190}};
  p.setPen(QPen(QColor(60, 50, 50), 1.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath line;
  line.moveTo(0, y0);
  line.quadTo(300, y0 + sag * 2, 600, y0);
  p.drawPath(line);
  for (int i = 1; i < 24; ++i) {
    const double t = i / 24.0, x = t * 600;
    const double y = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0;
    QPainterPath flag;
    flag.moveTo(x - 8, y), flag.lineTo(x + 8, y), flag.lineTo(x, y + 18), flag.closeSubpath();
    p.setBrush(flags[(i + int(rnd.Range(0, 1))) % 5]);
    p.drawPath(flag);
  }
}

// The clock tower standing in the square, with its spire.
void Tower(QPainter& p, QColor outline, QColor stone, QColor spire_colour) {
  p.setPen(QPen(outline, 2));
  p.setBrush(stone);
  p.drawRect(QRectF(262, 70, 76, 250));
  QPainterPath spire;
  spire.moveTo(252, 72), spire.lineTo(300, 10), spire.lineTo(348, 72), spire.closeSubpath();
  p.setBrush(spire_colour);
  p.drawPath(spire);
}

}  // namespace

QImage TownSquare() {  // back01: the morning square under the clock tower
  Canvas canvas(101);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 300), QColor(104, 170, 236), QColor(214, 236, 250));
  Sun(p, QPointF(510, 60), 24, QColor(255, 246, 200));
  Cloud(p, 120, 70, 1.2), Cloud(p, 330, 45, 0.8), Cloud(p, 470, 120, 0.9);
  Tower(p, QColor(120, 96, 80), QColor(220, 196, 160), QColor(70, 120, 110));
  Clock(p, QPointF(300, 118), 28, QColor(200, 160, 60), 10, 10);
  Window(p, QRectF(288, 170, 24, 34), QColor(110, 150, 190), QColor(120, 96, 80));
  const QColor walls[] = {{242, 222, 190}, {236, 200, 180}, {226, 232, 214}, {246, 236, 214}};
  const QColor roofs[] = {{196, 84, 64}, {84, 112, 170}, {170, 110, 60}, {110, 150, 90}};
  const StreetLook street{walls, roofs, 60, 84, 130, 180, 300, 6, false, QColor(176, 160, 140)};
  Street(p, street, {-10, 250, 0, 1}, {350, 610, 2, 1}, rnd);
  // A fountain in front of the tower.
  p.setPen(QPen(QColor(110, 110, 120), 2));
  p.setBrush(QColor(190, 190, 200));
  p.drawEllipse(QRectF(220, 330, 160, 40));
  p.setBrush(QColor(120, 180, 230));
  p.drawEllipse(QRectF(232, 336, 136, 26));
  p.setBrush(QColor(190, 190, 200));
  p.drawRect(QRectF(292, 300, 16, 42));
  p.setPen(QPen(QColor(210, 235, 255), 3));
  p.drawArc(QRectF(270, 286, 60, 60), 30 * 16, 120 * 16);
  return img;
}

QImage DuskStreet() {  // back05: the high street at dusk, lamps coming on
  Canvas canvas(505);
  auto& [img, p, rnd] = canvas;
  QLinearGradient sky(QPointF(0, 0), QPointF(0, 300));
  sky.setColorAt(0, QColor(70, 60, 130));
  sky.setColorAt(0.55, QColor(230, 120, 110));
  sky.setColorAt(1, QColor(255, 196, 120));
  p.fillRect(QRectF(0, 0, 600, 300), sky);
  Sun(p, QPointF(300, 250), 30, QColor(255, 200, 120));
  Cloud(p, 140, 90, 1.0, QColor(250, 170, 170, 150)),
      Cloud(p, 460, 60, 1.2, QColor(240, 150, 170, 140));
  const QColor walls[] = {{200, 150, 150}, {170, 140, 160}, {210, 170, 140}};
  const QColor roofs[] = {{110, 60, 70}, {70, 60, 100}, {120, 80, 60}};
  const StreetLook street{walls, roofs, 64, 90, 150, 210, 310, 4, true, QColor(140, 110, 110)};
  Street(p, street, {-20, 230, 0, 0}, {370, 620, 1, 1}, rnd);
  for (double lx : {250.0, 350.0}) {
    p.setPen(QPen(QColor(40, 40, 50), 4));
    p.drawLine(QPointF(lx, 380), QPointF(lx, 230));
    Sun(p, QPointF(lx, 226), 8, QColor(255, 230, 150));
  }
  return img;
}

QImage NightHill() {  // back06: the hill above the town at night
  Canvas canvas(606);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 400), QColor(10, 16, 48), QColor(40, 60, 110));
  Stars(p, rnd, QRectF(0, 0, 600, 260), 160);
  Sun(p, QPointF(110, 80), 22, QColor(250, 246, 220));
  p.setBrush(QColor(10, 16, 48));
  p.drawEllipse(QPointF(120, 74), 19, 19);  // a crescent
  Hill(p, 300, QColor(20, 30, 50), rnd);
  // The town's lights below, and the tower.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 70; ++i) {
    p.setBrush(QColor(255, 210, 120, int(rnd.Range(140, 255))));
    p.drawEllipse(QPointF(rnd.Range(0, 600), rnd.Range(320, 360)), 1.6, 1.6);
  }
  p.setBrush(QColor(16, 22, 40));
  p.drawRect(QRectF(430, 200, 26, 110));
  QPainterPath spire;
  spire.moveTo(424, 202), spire.lineTo(443, 170), spire.lineTo(462, 202), spire.closeSubpath();
  p.drawPath(spire);
  p.setBrush(QColor(255, 230, 160));
  p.drawEllipse(QPointF(443, 222), 7, 7);
  Hill(p, 370, QColor(24, 44, 40), rnd);
  // Grass on the near slope.
  p.setPen(QPen(QColor(40, 70, 56), 1.5));
  for (int i = 0; i < 120; ++i) {
    const double gx = rnd.Range(0, 600), gy = rnd.Range(372, 400);
    p.drawLine(QPointF(gx, gy), QPointF(gx + rnd.Range(-3, 3), gy - rnd.Range(4, 10)));
  }
  return img;
}

QImage FestivalSquare() {  // back07: the square on festival night, lanterns and flags
  Canvas canvas(707);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 300), QColor(30, 30, 80), QColor(110, 70, 120));
  Stars(p, rnd, QRectF(0, 0, 600, 150), 60);
  Tower(p, QColor(60, 50, 60), QColor(150, 130, 120), QColor(50, 80, 80));
  Sun(p, QPointF(300, 118), 26, QColor(255, 240, 190));
  Clock(p, QPointF(300, 118), 26, QColor(220, 180, 70), 0, 0);
  const QColor walls[] = {{150, 120, 130}, {130, 120, 150}, {160, 130, 110}};
  const QColor roofs[] = {{90, 50, 60}, {60, 60, 100}, {100, 70, 50}};
  const StreetLook street{walls, roofs, 60, 84, 130, 180, 300, 6, true, QColor(120, 100, 110)};
  Street(p, street, {-10, 250, 0, 0}, {350, 610, 1, 1}, rnd);
  Bunting(p, 40, 40, rnd);
  Bunting(p, 150, 30, rnd);
  for (int i = 0; i < 7; ++i) {  // paper lanterns
    const QPointF c(40 + i * 88, 210 + (i % 2) * 12);
    Sun(p, c, 10, QColor(255, 160, 90));
    p.setPen(QPen(QColor(120, 40, 30), 1));
    p.setBrush(QColor(240, 110, 70));
    p.drawEllipse(c, 10, 13);
  }
  return img;
}

}  // namespace story_art
