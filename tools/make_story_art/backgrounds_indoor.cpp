// The backgrounds indoors: the bakery, the library and the clockmaker's workshop.

#include "scenery.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace story_art {
namespace {

// Paints three indoor scenes, each 600 wide, from the back wall forward: wall first, then window,
// furniture and small objects. Nothing is erased, so whatever is drawn later hides what lies under
// it, and the pen and brush stay as set until the next change. Each scene gets its image, painter
// and random source from its own Canvas. Random values are taken in drawing order, so an extra
// call in the middle changes the loaves, books or clocks that follow it.
void Shelf(QPainter& p, QRectF r, QColor wood) {
  p.setPen(QPen(wood.darker(150), 2));
  p.setBrush(wood);
  p.drawRect(r);
}

}  // namespace

QImage Bakery() {  // back02: inside the bakery, warm and full of bread
  Canvas canvas(202);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 290), QColor(250, 226, 190), QColor(238, 200, 160));
  // Striped wallpaper.
  for (int x = 0; x < 600; x += 30) p.fillRect(QRectF(x, 0, 14, 290), QColor(244, 214, 178));
  // The window with the street outside.
  p.setPen(QPen(QColor(130, 80, 50), 6));
  // The gradient is placed in picture coordinates, not relative to the window. The glass ends at
  // 190 and the blend at 200, so moving the window means moving these points too.
  QLinearGradient out(QPointF(0, 40), QPointF(0, 200));
  out.setColorAt(0, QColor(130, 190, 240));
  out.setColorAt(1, QColor(230, 244, 250));
  p.setBrush(out);
  p.drawRect(QRectF(40, 40, 170, 150));
  p.drawLine(QPointF(125, 40), QPointF(125, 190));
  p.setPen(Qt::NoPen);
  // The awning is partly see-through, so the window frame shows faintly behind it. It overhangs
  // the frame by 6 on either side.
  p.setBrush(QColor(200, 90, 80, 200));
  p.drawRect(QRectF(34, 30, 182, 18));
  // Shelves of bread.
  const QColor wood(170, 110, 64);
  for (int row = 0; row < 3; ++row) {
    // The boards land at 110, 172 and 234. The last one is 10 thick and ends at 244, just where
    // the counter top begins, so a fourth row would fall behind the counter.
    const double y = 70 + row * 62;
    Shelf(p, QRectF(260, y + 40, 320, 10), wood);
    // A new gap is picked after each loaf. The smallest, 34, equals the width of a long loaf, so
    // neighbours touch at worst; a row holds seven to nine loaves.
    for (double x = 270; x < 570; x += rnd.Range(34, 46)) {
      // In Qt a darker() factor below 100 lightens instead, so this range gives some loaves paler
      // than the base crust and others browner.
      const QColor crust = QColor(200, 130, 60).darker(int(rnd.Range(90, 125)));
      p.setPen(QPen(crust.darker(140), 1.5));
      p.setBrush(crust);
      // Both shapes end at y + 40, the top of the board: 16 + 24 for the round ones, 22 + 18 for
      // the long ones.
      if (row == 1)
        p.drawEllipse(QRectF(x, y + 16, 30, 24));  // round loaves
      else
        p.drawRoundedRect(QRectF(x, y + 22, 34, 18), 9, 9);  // long ones
      p.setPen(QPen(crust.lighter(130), 1.5));
      p.drawLine(QPointF(x + 8, y + 26), QPointF(x + 14, y + 32));
      p.drawLine(QPointF(x + 16, y + 24), QPointF(x + 22, y + 30));
    }
  }
  // The counter and the floor.
  Floor(p, 290, QColor(150, 100, 70), QColor(110, 70, 50));
  p.setPen(QPen(QColor(100, 60, 40), 3));
  p.setBrush(QColor(190, 130, 80));
  // Running from -4 to 604 pushes the side outlines out of the picture, so the counter seems to go
  // on past both edges.
  p.drawRect(QRectF(-4, 250, 608, 70));
  p.setBrush(QColor(236, 226, 210));
  p.drawRect(QRectF(-4, 244, 608, 10));
  // Baskets and a cake on the counter.
  p.setBrush(QColor(210, 170, 100));
  p.drawEllipse(QRectF(60, 226, 80, 30));
  p.setBrush(QColor(250, 240, 245));
  p.drawRect(QRectF(450, 210, 60, 36));
  p.setBrush(QColor(230, 60, 80));
  for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(458 + i * 15, 208), 5, 5);
  // A lamp.
  Sun(p, QPointF(300, 26), 10, QColor(255, 236, 170));
  return img;
}

QImage Library() {  // back03: the quiet library, tall shelves and a high window
  Canvas canvas(303);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 320), QColor(58, 76, 120), QColor(92, 110, 150));
  // The arched window with light falling in.
  QPainterPath arch;
  arch.moveTo(250, 220), arch.lineTo(250, 80);
  // Negative sweeps run clockwise in Qt, so this goes from (250, 80) over the top at (300, 30) to
  // (350, 80). A positive sweep would sag down through (300, 130).
  arch.arcTo(QRectF(250, 30, 100, 100), 180, -180);
  arch.lineTo(350, 220), arch.closeSubpath();
  QLinearGradient light(QPointF(0, 30), QPointF(0, 220));
  light.setColorAt(0, QColor(220, 236, 255));
  light.setColorAt(1, QColor(160, 196, 236));
  p.setPen(QPen(QColor(60, 50, 60), 5));
  p.setBrush(light);
  p.drawPath(arch);
  p.drawLine(QPointF(300, 30), QPointF(300, 220));
  p.drawLine(QPointF(250, 140), QPointF(350, 140));
  QPainterPath beam;
  beam.moveTo(250, 220), beam.lineTo(350, 220), beam.lineTo(430, 400), beam.lineTo(170, 400);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 250, 220, 40));
  p.drawPath(beam);
  // Bookshelves on both sides.
  const QColor spines[] = {{150, 40, 40},  {40, 80, 140},   {50, 110, 70}, {170, 130, 50},
                           {110, 60, 120}, {200, 190, 170}, {60, 60, 70},  {160, 80, 40}};
  for (double sx : {0.0, 380.0}) {
    p.setPen(QPen(QColor(60, 36, 24), 3));
    p.setBrush(QColor(110, 70, 44));
    p.drawRect(QRectF(sx + 10, 20, 200, 310));
    for (int row = 0; row < 5; ++row) {
      // Rows are 60 apart and boards 6 thick, which leaves 54 for books of at most 52. Taller
      // books would run into the board above.
      const double base = 80 + row * 60;
      p.setPen(Qt::NoPen);
      for (double x = sx + 18; x < sx + 202;) {
        const double w = rnd.Range(7, 14), h = rnd.Range(38, 52);
        // The width is known only once picked, so the fit is tested here. A book that would pass
        // the right-hand margin ends the row and is not drawn.
        if (x + w > sx + 202) break;
        // The 8 must match the number of colours in spines: a larger value would read past the end
        // of the array, a smaller one would leave colours unused.
        const QColor c = spines[rnd.Next() % 8];
        p.setBrush(c);
        p.drawRect(QRectF(x, base - h, w, h));
        p.setBrush(c.lighter(150));
        p.drawRect(QRectF(x, base - h + 6, w, 2));
        x += w + 1;
      }
      // Pen and brush are set again for every board because the books above switched the outline
      // off and left their own colour behind.
      p.setPen(QPen(QColor(60, 36, 24), 2));
      p.setBrush(QColor(130, 86, 56));
      p.drawRect(QRectF(sx + 10, base, 200, 6));
    }
  }
  // Floor, a reading table and a lamp.
  Floor(p, 320, QColor(100, 70, 60), QColor(70, 46, 40));
  p.setPen(QPen(QColor(60, 36, 24), 2));
  p.setBrush(QColor(140, 90, 56));
  p.drawRect(QRectF(200, 300, 200, 16));
  p.drawRect(QRectF(214, 316, 10, 60)), p.drawRect(QRectF(376, 316, 10, 60));
  Sun(p, QPointF(240, 276), 8, QColor(255, 220, 140));
  p.setBrush(QColor(60, 120, 80));
  p.drawRect(QRectF(236, 282, 8, 18));
  p.setBrush(QColor(240, 236, 220));
  p.drawRect(QRectF(300, 290, 50, 10));
  return img;
}

QImage Workshop() {  // back04: the clockmaker's workshop, clocks on every wall
  Canvas canvas(404);
  auto& [img, p, rnd] = canvas;
  Sky(p, QRectF(0, 0, 600, 300), QColor(96, 120, 88), QColor(140, 150, 110));
  for (int x = 0; x < 600; x += 40) {
    p.setPen(QPen(QColor(84, 104, 76), 2));
    p.drawLine(QPointF(x, 0), QPointF(x, 300));
  }
  // Clocks of every size.
  for (int i = 0; i < 9; ++i) {
    const double r = rnd.Range(18, 34);
    // Centres are about 66 apart, give or take 16, while two large clocks need up to 68.
    // Neighbours can therefore overlap, and the one further right is painted on top.
    const QPointF c(40 + i * 66 + rnd.Range(-8, 8), rnd.Range(50, 150));
    const QColor rim[] = {{190, 150, 70}, {150, 100, 60}, {120, 130, 140}};
    Clock(p, c, r, rim[i % 3], rnd.Range(0, 12), rnd.Range(0, 60));
  }
  // A tall pendulum clock.
  p.setPen(QPen(QColor(70, 40, 24), 3));
  p.setBrush(QColor(130, 80, 44));
  // The case is centred on x = 535, and so are the dial, the inner panel and the top of the
  // pendulum. Move them together.
  p.drawRect(QRectF(500, 150, 70, 210));
  Clock(p, QPointF(535, 190), 24, QColor(200, 170, 80), 4, 40);
  p.setBrush(QColor(90, 54, 30));
  p.drawRect(QRectF(512, 230, 46, 110));
  p.setPen(QPen(QColor(210, 180, 90), 2));
  p.drawLine(QPointF(535, 234), QPointF(528, 310));
  p.setBrush(QColor(220, 190, 100));
  p.drawEllipse(QPointF(528, 312), 9, 9);
  // Floor and workbench with gears.
  Floor(p, 300, QColor(120, 96, 70), QColor(80, 62, 46));
  p.setPen(QPen(QColor(60, 40, 24), 3));
  p.setBrush(QColor(150, 104, 62));
  p.drawRect(QRectF(20, 250, 420, 22));
  p.drawRect(QRectF(36, 272, 14, 110)), p.drawRect(QRectF(410, 272, 14, 110));
  // Centre height plus radius comes to 251 or 252 for all three gears, so they rest on the bench
  // top at 250.
  Gear(p, QPointF(90, 236), 16, 10, QColor(200, 170, 80));
  Gear(p, QPointF(122, 242), 10, 8, QColor(180, 180, 190), 0.3);
  Gear(p, QPointF(300, 238), 13, 9, QColor(190, 120, 70));
  p.setPen(QPen(QColor(70, 70, 80), 3));
  p.drawLine(QPointF(200, 246), QPointF(250, 232));  // tweezers
  Sun(p, QPointF(380, 210), 9, QColor(255, 230, 160));
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.drawLine(QPointF(380, 218), QPointF(400, 250));
  return img;
}

}  // namespace story_art
