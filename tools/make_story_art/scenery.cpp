// Pieces of scenery shared by the backgrounds and the event pictures.

#include "scenery.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace story_art {

// Paints reusable pieces of scenery straight onto the caller's painter. Bigger pieces are built
// from smaller ones: a street from houses and cobbles, a house from windows, a floor from the
// sky's gradient. Pens and brushes set here stay set, so a caller chooses its own before drawing
// on. Pieces with scattered or varied details draw from the caller's generator, so one more random
// draw in a piece changes what later pieces get from it.
void Sky(QPainter& p, QRectF area, QColor top, QColor bottom) {
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(area, g);
}

void Cloud(QPainter& p, double x, double y, double s, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(x, y), 34 * s, 16 * s);
  p.drawEllipse(QPointF(x - 26 * s, y + 5 * s), 22 * s, 12 * s);
  p.drawEllipse(QPointF(x + 28 * s, y + 4 * s), 24 * s, 12 * s);
  p.drawEllipse(QPointF(x + 4 * s, y - 10 * s), 20 * s, 14 * s);
}

// The halo takes the core's colour with its alpha replaced by 110, and fades out at three times
// the radius.
void Sun(QPainter& p, QPointF at, double r, QColor core) {
  QRadialGradient glow(at, r * 3);
  QColor halo = core;
  halo.setAlpha(110);
  glow.setColorAt(0, halo);
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(at, r * 3, r * 3);
  p.setBrush(core);
  p.drawEllipse(at, r, r);
}

void Stars(QPainter& p, Random& rnd, QRectF area, int count) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF at(rnd.Range(area.left(), area.right()), rnd.Range(area.top(), area.bottom()));
    const double r = rnd.Range(0.6, 1.8);
    p.setBrush(QColor(255, 255, int(rnd.Range(200, 255)), int(rnd.Range(140, 255))));
    p.drawEllipse(at, r, r);
  }
}

void Window(QPainter& p, QRectF r, QColor glass, QColor frame) {
  p.setPen(QPen(frame, 2));
  p.setBrush(glass);
  p.drawRect(r);
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// A town house standing on `ground`; lit windows for the evening.
void House(QPainter& p, double x, double w, double h, double ground, QColor wall, QColor roof,
           bool lit, Random& rnd) {
  const QRectF body(x, ground - h, w, h);
  p.setPen(QPen(wall.darker(150), 1.5));
  p.setBrush(wall);
  p.drawRect(body);
  QPainterPath roof_path;
  roof_path.moveTo(x - 8, ground - h);
  roof_path.lineTo(x + w / 2, ground - h - w * 0.45);
  roof_path.lineTo(x + w + 8, ground - h);
  roof_path.closeSubpath();
  p.setBrush(roof);
  p.setPen(QPen(roof.darker(140), 1.5));
  p.drawPath(roof_path);
  const QColor glass = lit ? QColor(255, 214, 120) : QColor(170, 205, 235);
  // Rows are 36 apart and end more than 24 above the ground: a house 100 high gets two, at 14 and
  // 50 below the eaves.
  for (double wy = ground - h + 14; wy + 22 < ground - 24; wy += 36)
    for (double wx = x + 10; wx + 18 <= x + w - 8; wx += 30)
      Window(p, QRectF(wx, wy, 18, 22), rnd.Unit() < 0.8 ? glass : glass.darker(130),
             wall.darker(170));
  p.setPen(QPen(wall.darker(180), 1.5));
  p.setBrush(QColor(120, 78, 48));
  // The door comes last, as it is 30 high and a window may reach lower than its top.
  p.drawRoundedRect(QRectF(x + w / 2 - 10, ground - 30, 20, 30), 8, 8);
}

void Street(QPainter& p, const StreetLook& look, StreetSide left, StreetSide right, Random& rnd) {
  for (const StreetSide& side : {left, right}) {
    double x = side.from;
    // Only a house's start is tested, so the last may run past side.to: from 0 to 150, with widths
    // of 60 and a gap of 10, houses start at 0, 70 and 140 and end at 200. Width plus gap must
    // stay above zero for the loop to end.
    for (std::size_t k = 0; x < side.to; ++k) {
      const double w = rnd.Range(look.min_width, look.max_width);
      House(p, x, w, rnd.Range(look.min_height, look.max_height), look.ground,
            look.walls[(side.wall_turn + k) % look.walls.size()],
            look.roofs[(side.roof_turn + k) % look.roofs.size()], look.lit, rnd);
      x += w + look.gap;
    }
  }
  Cobbles(p, QRectF(0, look.ground, 600, 400 - look.ground), look.cobbles, rnd);
}

void Clock(QPainter& p, QPointF c, double r, QColor rim, double hour, double minute) {
  p.setPen(QPen(rim.darker(150), r * 0.08));
  p.setBrush(rim);
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(250, 244, 224));
  p.drawEllipse(c, r * 0.82, r * 0.82);
  p.setPen(QPen(QColor(60, 50, 40), std::max(1.0, r * 0.05), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    p.drawLine(QPointF(c.x() + std::sin(a) * r * 0.66, c.y() - std::cos(a) * r * 0.66),
               QPointF(c.x() + std::sin(a) * r * 0.76, c.y() - std::cos(a) * r * 0.76));
  }
  // The hour hand ignores the minutes: 7 and 45 give 210 and 270 degrees clockwise from twelve. A
  // fraction such as 7.75 puts it between two hours.
  const double ha = hour / 12 * 2 * kPi, ma = minute / 60 * 2 * kPi;
  p.setPen(QPen(QColor(40, 30, 30), std::max(1.5, r * 0.08), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, QPointF(c.x() + std::sin(ha) * r * 0.42, c.y() - std::cos(ha) * r * 0.42));
  p.setPen(QPen(QColor(40, 30, 30), std::max(1.0, r * 0.05), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, QPointF(c.x() + std::sin(ma) * r * 0.62, c.y() - std::cos(ma) * r * 0.62));
}

void Gear(QPainter& p, QPointF c, double r, int teeth, QColor color, double turn) {
  QPainterPath path;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = turn + i * kPi / teeth, a1 = turn + (i + 1) * kPi / teeth;
    // Even sectors lie at the full radius, odd ones at 0.82 of it; 14 teeth make 28 sectors of
    // about 12.9 degrees.
    const double rr = (i % 2 == 0) ? r : r * 0.82;
    const QPointF p0(c.x() + std::cos(a0) * rr, c.y() + std::sin(a0) * rr);
    const QPointF p1(c.x() + std::cos(a1) * rr, c.y() + std::sin(a1) * rr);
    if (i == 0)
      path.moveTo(p0);
    else
      path.lineTo(p0);
    path.lineTo(p1);
  }
  path.closeSubpath();
  path.addEllipse(c, r * 0.3, r * 0.3);
  path.setFillRule(Qt::OddEvenFill);
  p.setPen(QPen(color.darker(160), 1.5));
  p.setBrush(color);
  p.drawPath(path);
}

void Floor(QPainter& p, double top, QColor back, QColor front) {
  Sky(p, QRectF(0, top, 600, 400 - top), back, front);
}

void Cobbles(QPainter& p, QRectF area, QColor base, Random& rnd) {
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  g.setColorAt(0, base.lighter(110));
  g.setColorAt(1, base.darker(120));
  p.fillRect(area, g);
  p.setPen(QPen(base.darker(140), 1));
  p.setBrush(Qt::NoBrush);
  // The row step and the stones grow with depth: 100 below the top, rows are 18 apart and stones
  // 68 wide and 13 high.
  for (double y = area.top() + 4; y < area.bottom(); y += 10 + (y - area.top()) * 0.08) {
    const double step = 22 + (y - area.top()) * 0.5;
    // Each row starts up to one step left of the area, which shifts its joints and still covers
    // the left edge.
    for (double x = area.left() - rnd.Range(0, step); x < area.right(); x += step)
      p.drawRoundedRect(QRectF(x, y, step - 4, 6 + (y - area.top()) * 0.07), 3, 3);
  }
}

}  // namespace story_art
