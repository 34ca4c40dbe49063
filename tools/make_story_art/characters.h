// Characters: 200 × 400, a figure to the knees on the key colour.

#pragma once

#include "common.h"

namespace story_art {

enum class Hair { Bob, Long, Bald, Short, Braid };
enum class Face { Normal, Smile, Surprised, Sad, Blush, Laugh, Think, Sleepy };

struct Look {
  QColor skin{252, 222, 196};
  QColor hair;
  QColor dress;
  QColor accent;  // collar, ribbon, trims
  QColor eyes;
  Hair style = Hair::Bob;
  bool apron = false, glasses = false, beard = false, cap = false, book = false, bag = false,
       vest = false, festival = false, ribbon = false;
};

// The parts of a face, drawn for the given expression.
void Eye(QPainter& p, QPointF c, Face face, QColor iris, bool left);
void Brows(QPainter& p, QPointF l, QPointF r, Face face, QColor hair);
void Mouth(QPainter& p, QPointF c, Face face);

// A companion dressed as `look` shows, with the given expression.
QImage Character(const Look& look, Face face);
// Coco, the bakery's grey cat, sitting at the bottom of the slot.
QImage Cat(Face face);

}  // namespace story_art
