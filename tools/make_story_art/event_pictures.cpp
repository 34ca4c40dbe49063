// The full-stage event pictures. The stopped clock and the fireworks stand alone; the petals and
// the pocket watch are drawn on the key colour, to be shown over the background.

#include "scenery.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace story_art {

// Paints four 600 × 400 stage pictures from the shared scenery pieces, each layered from back to
// front, so a later shape hides what lies under it. Two are opaque from the first gradient on. The
// other two start fully transparent and pass through OnKey at the end, which leaves only opaque
// shapes and the key colour. Scattered details come from generators with fixed seeds, so the order
// of the random draws is part of the picture.
QImage StoppedClock() {  // ibent01: the great clock, close up and silent
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, QRectF(0, 0, 600, 400), QColor(90, 120, 170), QColor(190, 210, 230));
  p.setPen(QPen(QColor(110, 90, 70), 3));
  p.setBrush(QColor(214, 190, 156));
  p.drawRect(QRectF(120, -10, 360, 420));
  for (int y = 10; y < 400; y += 28) p.drawLine(QPointF(120, y), QPointF(480, y));
  Gear(p, QPointF(170, 330), 40, 14, QColor(170, 140, 70), 0.2);
  Gear(p, QPointF(440, 60), 30, 12, QColor(150, 150, 160));
  Clock(p, QPointF(300, 200), 150, QColor(200, 160, 60), 7, 45);
  p.setPen(QPen(QColor(60, 40, 30), 4));
  p.setBrush(QColor(60, 40, 30));
  p.drawEllipse(QPointF(300, 200), 10, 10);
  // A crack of shadow where a gear is missing.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 30, 170));
  p.drawEllipse(QPointF(360, 290), 20, 20);
  return img;
}

QImage Petals() {  // ibent02: petals of light falling, over the background
  QImage img = Transparent(600, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(802);
  const QColor colours[] = {{255, 190, 210}, {255, 240, 170}, {200, 230, 255}, {255, 255, 255}};
  for (int i = 0; i < 90; ++i) {
    const QPointF c(rnd.Range(0, 600), rnd.Range(0, 400));
    const double s = rnd.Range(4, 10);
    p.save();
    p.translate(c);
    p.rotate(rnd.Range(0, 360));
    p.setPen(QPen(colours[i % 4].darker(130), 1));
    p.setBrush(colours[i % 4]);
    if (i % 3 == 0) {  // a small star
      QPainterPath star;
      for (int k = 0; k < 10; ++k) {
        // Tips at s and notches at 0.45 s alternate in steps of 36 degrees; for s = 8 that is 8
        // and 3.6.
        const double a = k * kPi / 5, r = (k % 2 == 0) ? s : s * 0.45;
        const QPointF q(std::cos(a) * r, std::sin(a) * r);
        if (k == 0)
          star.moveTo(q);
        else
          star.lineTo(q);
      }
      star.closeSubpath();
      p.drawPath(star);
    } else {
      p.drawEllipse(QRectF(-s, -s / 2, 2 * s, s));
    }
    // Without this, the next petal's move and turn would add to this one's.
    p.restore();
  }
  return OnKey(img);
}

QImage PocketWatch() {  // ibent03: the old star gear held in the hands, over the background
  QImage img = Transparent(600, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Two hands from below.
  const QColor skin(250, 214, 186);
  p.setPen(QPen(skin.darker(140), 2));
  p.setBrush(skin);
  QPainterPath hands;
  hands.moveTo(170, 400), hands.cubicTo(170, 320, 220, 270, 300, 270);
  hands.cubicTo(380, 270, 430, 320, 430, 400), hands.closeSubpath();
  p.drawPath(hands);
  p.setBrush(QColor(70, 90, 140));
  p.drawRect(QRectF(150, 370, 60, 40)), p.drawRect(QRectF(390, 370, 60, 40));
  // The star gear, shining.
  Sun(p, QPointF(300, 250), 40, QColor(255, 240, 170, 200));
  // The gear's hole has radius 18.6 and the star's notches come in to 13, so the sun's disc shows
  // between them. Its alpha of 200 is above OnKey's limit of 128 and turns opaque.
  Gear(p, QPointF(300, 250), 62, 16, QColor(230, 190, 70));
  QPainterPath star;
  for (int k = 0; k < 10; ++k) {
    const double a = -kPi / 2 + k * kPi / 5, r = (k % 2 == 0) ? 30 : 13;
    const QPointF q(300 + std::cos(a) * r, 250 + std::sin(a) * r);
    if (k == 0)
      star.moveTo(q);
    else
      star.lineTo(q);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(200, 120, 40), 2));
  p.setBrush(QColor(255, 230, 120));
  p.drawPath(star);
  // The halo's alpha is 110 at most, so it tints the hands but gives way to the key colour where
  // nothing lies beneath it.
  return OnKey(img);
}

QImage Fireworks() {  // ibent04: fireworks over the tower on festival night
  Canvas canvas(904);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 400), QColor(8, 8, 36), QColor(50, 40, 90));
  Stars(p, rnd, QRectF(0, 0, 600, 300), 80);
  const QColor colours[] = {
      {255, 120, 120}, {255, 220, 110}, {130, 200, 255}, {180, 255, 160}, {240, 150, 255}};
  const QPointF centres[] = {{150, 110}, {420, 80}, {300, 170}, {520, 200}, {70, 220}};
  for (int f = 0; f < 5; ++f) {
    const QPointF c = centres[f];
    const double r = rnd.Range(50, 90);
    Sun(p, c, 6, colours[f].lighter(130));
    for (int k = 0; k < 36; ++k) {
      const double a = k * kPi / 18;
      const QPointF tip(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
      // Each ray has its own gradient, clear at the centre and full at the tip. The line itself
      // starts a quarter of the way out: 20 from the centre for r = 80.
      QLinearGradient g(c, tip);
      g.setColorAt(0, QColor(255, 255, 255, 0));
      g.setColorAt(1, colours[f]);
      p.setPen(QPen(QBrush(g), 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(c.x() + std::cos(a) * r * 0.25, c.y() + std::sin(a) * r * 0.25), tip);
      // Otherwise the spark would be outlined with the ray's gradient pen.
      p.setPen(Qt::NoPen);
      p.setBrush(colours[f].lighter(120));
      p.drawEllipse(tip, 2.2, 2.2);
    }
  }
  // The town in silhouette.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(14, 12, 28));
  QPainterPath town;
  town.moveTo(0, 400), town.lineTo(0, 330);
  double x = 0;
  while (x < 600) {
    // h is the y of the eaves, not a height: 310 puts the eaves at 310 and the ridge at 290. The
    // last house may pass x = 600, where the picture cuts it off.
    const double w = rnd.Range(40, 70), h = rnd.Range(300, 340);
    town.lineTo(x, h), town.lineTo(x + w / 2, h - 20), town.lineTo(x + w, h);
    x += w;
  }
  town.lineTo(600, 400), town.closeSubpath();
  p.drawPath(town);
  p.drawRect(QRectF(285, 230, 30, 110));
  p.setBrush(QColor(255, 220, 150));
  // Eaves lie no lower than 340, so windows from 345 down fall on the dark town.
  for (int i = 0; i < 40; ++i) p.drawRect(QRectF(rnd.Range(0, 600), rnd.Range(345, 390), 4, 5));
  return img;
}

}  // namespace story_art
