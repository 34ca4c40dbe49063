// Pieces of scenery shared by the backgrounds and the event pictures.

#pragma once

#include "common.h"

#include <cstdint>
#include <span>

namespace story_art {

// A 600 × 400 picture to draw a background or an event picture on, drawn smoothly, and the
// seeded generator its scattered details come from. Taken apart where it is made:
//   Canvas canvas(606);
//   auto& [img, p, rnd] = canvas;
struct Canvas {
  explicit Canvas(std::uint32_t seed) : rnd(seed) { p.setRenderHint(QPainter::Antialiasing); }

  QImage img{600, 400, QImage::Format_RGB32};
  QPainter p{&img};
  Random rnd;
};

// A vertical gradient from `top` to `bottom` over `area`.
void Sky(QPainter& p, QRectF area, QColor top, QColor bottom);
// A puffy cloud centred on (x, y), `s` times the usual size.
void Cloud(QPainter& p, double x, double y, double s, QColor c = QColor(255, 255, 255, 220));
// A disc with a soft halo: the sun, the moon, a lamp or a lantern's glow.
void Sun(QPainter& p, QPointF at, double r, QColor core);
// `count` small stars scattered over `area`.
void Stars(QPainter& p, Random& rnd, QRectF area, int count);
// A four-paned window.
void Window(QPainter& p, QRectF r, QColor glass, QColor frame);
// A town house standing on `ground`; lit windows for the evening.
void House(QPainter& p, double x, double w, double h, double ground, QColor wall, QColor roof,
           bool lit, Random& rnd);
// How the houses of a street look: widths in [min_width, max_width), heights in
// [min_height, max_height), standing `gap` apart on `ground`, their colours taken in turn; and
// the colour of the cobbles in front of them.
struct StreetLook {
  std::span<const QColor> walls, roofs;
  double min_width, max_width, min_height, max_height;
  double ground, gap;
  bool lit;
  QColor cobbles;
};
// One side of a street: houses from `from` until one would start at `to` or beyond. The first
// has the walls and the roof at the given turns in their lists, each next one the next in both.
struct StreetSide {
  double from, to;
  int wall_turn, roof_turn;
};
// The houses on either side of an open middle (the square's tower, or the view down the street),
// and the cobbles from the houses' foot to the foot of the picture.
void Street(QPainter& p, const StreetLook& look, StreetSide left, StreetSide right, Random& rnd);
// A clock face with its hands at `hour`:`minute`.
void Clock(QPainter& p, QPointF c, double r, QColor rim, double hour, double minute);
// A gear wheel with `teeth` teeth, turned by `turn` radians.
void Gear(QPainter& p, QPointF c, double r, int teeth, QColor color, double turn = 0);
// A room's floor from `top` to the foot of a 600 × 400 picture, `back` fading to `front`.
void Floor(QPainter& p, double top, QColor back, QColor front);
// A cobbled street over `area`, the stones growing towards the front.
void Cobbles(QPainter& p, QRectF area, QColor base, Random& rnd);

}  // namespace story_art
