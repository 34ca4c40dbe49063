// Pieces of scenery shared by the backgrounds and the event pictures.

#pragma once

#include "common.h"

namespace story_art {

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
// A clock face with its hands at `hour`:`minute`.
void Clock(QPainter& p, QPointF c, double r, QColor rim, double hour, double minute);
// A gear wheel with `teeth` teeth, turned by `turn` radians.
void Gear(QPainter& p, QPointF c, double r, int teeth, QColor color, double turn = 0);
// A cobbled street over `area`, the stones growing towards the front.
void Cobbles(QPainter& p, QRectF area, QColor base, Random& rnd);

}  // namespace story_art
