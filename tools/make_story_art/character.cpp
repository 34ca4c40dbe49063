// A companion: hair, face, clothes and what they carry, drawn from their look.

#include "characters.h"

#include <QPainterPath>

#include <cmath>

namespace story_art {

// Builds one companion on a 200 by 400 picture from the colours and switches in Look, then returns
// it through OnKey. Face affects only the brows, eyes, cheeks and mouth. Layers run from back to
// front: rear hair, body, clothes, arms, head, front hair, face, then glasses and headwear. Most
// extras are separate tests, so several can be combined, and where they overlap the later one
// covers the earlier. Positions are fixed numbers, largely mirrored about x = 100, so moving one
// part means moving its neighbours by hand.
QImage Character(const Look& look, Face face) {
  QImage img = Transparent(200, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF head(100, 122);
  const QPen outline(QColor(60, 40, 40), 2);

  // Hair behind the head.
  p.setPen(QPen(look.hair.darker(150), 2));
  p.setBrush(look.hair);
  // Rear hair must come before the body and head, which then leave only its outer parts showing.
  // Short and Bald have nothing here and get all their hair from the fringe below.
  if (look.style == Hair::Long) p.drawRoundedRect(QRectF(48, 90, 104, 190), 40, 40);
  if (look.style == Hair::Bob) p.drawRoundedRect(QRectF(50, 84, 100, 100), 40, 40);
  if (look.style == Hair::Braid) {
    p.drawEllipse(QRectF(40, 150, 26, 70));
    p.drawEllipse(QRectF(134, 150, 26, 70));
  }

  // Body: a dress or coat widening to the knees.
  QPainterPath body;
  // The outline goes down the left side and back up the right with mirrored points, such as 70 and
  // 130 or 22 and 178. The hem lies on the bottom edge of the picture.
  body.moveTo(70, 182);
  body.cubicTo(40, 190, 34, 230, 36, 260);
  body.lineTo(22, 400), body.lineTo(178, 400), body.lineTo(164, 260);
  body.cubicTo(166, 230, 160, 190, 130, 182);
  body.closeSubpath();
  // The blend runs from upper left to lower right, so the cloth looks lit from the upper left.
  QLinearGradient cloth(QPointF(40, 180), QPointF(170, 400));
  cloth.setColorAt(0, look.dress.lighter(125));
  cloth.setColorAt(1, look.dress.darker(115));
  p.setPen(QPen(look.dress.darker(170), 2));
  p.setBrush(cloth);
  p.drawPath(body);
  // The sash and flowers come before the vest, apron and arms, so any of those will cover part of
  // them.
  if (look.festival) {  // a sash and a hem of flowers
    p.setPen(QPen(look.accent.darker(140), 1.5));
    p.setBrush(look.accent);
    p.drawRect(QRectF(34, 268, 132, 14));
    for (int i = 0; i < 6; ++i) {
      p.setBrush(i % 2 ? QColor(255, 240, 160) : QColor(255, 255, 255));
      p.drawEllipse(QPointF(38 + i * 25, 384), 7, 7);
    }
  }
  if (look.vest) {
    QPainterPath vest;
    vest.moveTo(76, 190), vest.lineTo(100, 250), vest.lineTo(124, 190);
    vest.lineTo(150, 210), vest.lineTo(154, 330), vest.lineTo(46, 330), vest.lineTo(50, 210);
    vest.closeSubpath();
    p.setPen(QPen(look.accent.darker(160), 2));
    p.setBrush(look.accent);
    p.drawPath(vest);
    p.setBrush(QColor(230, 200, 90));
    // Buttons sit at 266, 288 and 310, between the point of the neckline at 250 and the lower edge
    // at 330.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(100, 266 + i * 22), 3.5, 3.5);
    p.setPen(QPen(QColor(230, 200, 90), 2));
    p.setBrush(Qt::NoBrush);
    // Starting at 180 degrees and sweeping 180 more traces the lower half of the box, so the chain
    // sags between its two ends.
    p.drawArc(QRectF(100, 270, 40, 26), 180 * 16, 180 * 16);  // the watch chain
  }
  if (look.apron) {
    p.setPen(QPen(QColor(200, 190, 180), 2));
    p.setBrush(QColor(255, 252, 246));
    p.drawRoundedRect(QRectF(58, 240, 84, 150), 10, 10);
    p.drawRect(QRectF(76, 200, 48, 44));
    p.setBrush(look.accent);
    p.drawRoundedRect(QRectF(84, 284, 32, 22), 4, 4);  // pocket
  }
  // Collar.
  p.setPen(QPen(look.accent.darker(150), 1.5));
  // The vest and the apron pocket already use the accent colour, so the collar turns white with
  // either of them to stand out.
  p.setBrush(look.vest || look.apron ? QColor(255, 255, 255) : look.accent);
  QPainterPath collar;
  collar.moveTo(74, 182), collar.lineTo(100, 204), collar.lineTo(126, 182);
  collar.lineTo(116, 214), collar.lineTo(100, 206), collar.lineTo(84, 214), collar.closeSubpath();
  p.drawPath(collar);
  if (look.ribbon) {
    p.setBrush(look.accent.darker(120));
    p.drawEllipse(QPointF(100, 210), 6, 5);
    p.drawPolygon(QPolygonF({{100, 210}, {84, 200}, {84, 220}}));
    p.drawPolygon(QPolygonF({{100, 210}, {116, 200}, {116, 220}}));
  }
  if (look.bag) {  // the satchel strap and bag
    p.setPen(QPen(QColor(110, 70, 40), 8));
    p.drawLine(QPointF(74, 186), QPointF(150, 300));
    p.setPen(QPen(QColor(90, 56, 30), 2));
    p.setBrush(QColor(150, 100, 56));
    // The bag is drawn over the end of the strap to hide it. The arm on that side follows later
    // and crosses in front of the bag.
    p.drawRoundedRect(QRectF(124, 290, 52, 44), 6, 6);
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(132, 280, 34, 14));  // a letter peeking out
  }
  // Arms, and the hands in front.
  p.setPen(QPen(look.dress.darker(170), 2));
  p.setBrush(look.dress.darker(105));
  p.drawRoundedRect(QRectF(30, 196, 30, 120), 14, 14);
  p.drawRoundedRect(QRectF(140, 196, 30, 120), 14, 14);
  p.setPen(QPen(look.skin.darker(140), 1.5));
  p.setBrush(look.skin);
  // With a book the hands move up and are drawn first, so the cover hides their inner edges and
  // they seem to grip it. Otherwise they hang at the sleeve ends.
  if (look.book) {
    p.drawEllipse(QPointF(62, 300), 11, 9);
    p.drawEllipse(QPointF(138, 300), 11, 9);
    p.setPen(QPen(QColor(50, 40, 70), 2));
    p.setBrush(QColor(120, 60, 70));
    p.drawRect(QRectF(66, 270, 68, 48));
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(QRectF(70, 274, 4, 40));
    p.setPen(QPen(QColor(230, 200, 90), 1.5));
    p.drawRect(QRectF(84, 284, 34, 18));
  } else {
    p.drawEllipse(QPointF(45, 322), 11, 10);
    p.drawEllipse(QPointF(155, 322), 11, 10);
  }
  // Neck and head.
  p.setPen(QPen(look.skin.darker(140), 1.5));
  p.setBrush(look.skin);
  // The neck reaches up to 160 and the chin down to 170, so drawing the head afterwards hides the
  // join.
  p.drawRect(QRectF(90, 160, 20, 26));
  p.setPen(outline);
  p.drawEllipse(head, 42, 48);
  // Ears.
  p.drawEllipse(QPointF(58, 128), 7, 10);
  p.drawEllipse(QPointF(142, 128), 7, 10);

  // Front hair.
  p.setPen(QPen(look.hair.darker(150), 2));
  p.setBrush(look.hair);
  QPainterPath fringe;
  switch (look.style) {
    // Two separate closed pieces in one path give a tuft beside each ear and leave the crown bare.
    case Hair::Bald:
      fringe.moveTo(58, 118);
      fringe.cubicTo(52, 96, 60, 86, 70, 92);
      fringe.lineTo(66, 124), fringe.closeSubpath();
      fringe.moveTo(142, 118);
      fringe.cubicTo(148, 96, 140, 86, 130, 92);
      fringe.lineTo(134, 124), fringe.closeSubpath();
      break;
    case Hair::Short:
      fringe.moveTo(56, 120);
      fringe.cubicTo(50, 70, 150, 58, 146, 118);
      for (int i = 0; i < 6; ++i) {
        // Going right to left, the points are (140, 104), (126, 96), (112, 104) and so on to (70,
        // 96), which makes a jagged edge across the forehead.
        fringe.lineTo(140 - i * 14, i % 2 ? 96 : 104);
      }
      fringe.lineTo(62, 100), fringe.closeSubpath();
      break;
    // Long, Bob and Braid share this fringe; they differ only in the hair behind the head and in
    // the braid ties.
    default:
      fringe.moveTo(54, 140);
      fringe.cubicTo(46, 62, 154, 62, 146, 140);
      fringe.cubicTo(140, 116, 130, 104, 118, 100);
      fringe.quadTo(112, 112, 100, 112);
      fringe.quadTo(88, 100, 80, 100);
      fringe.cubicTo(68, 106, 60, 118, 54, 140);
      fringe.closeSubpath();
      break;
  }
  p.drawPath(fringe);
  if (look.style != Hair::Bald) {  // a shine on the hair
    p.setPen(QPen(look.hair.lighter(150), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(68, 80, 64, 30), 40 * 16, 100 * 16);
  }
  // The ties wait until now because the arms would otherwise cover them. Their centres, 53 and
  // 147, match the middles of the two braids.
  if (look.style == Hair::Braid) {
    p.setPen(QPen(look.accent.darker(140), 1.5));
    p.setBrush(look.accent);
    p.drawEllipse(QPointF(53, 216), 7, 5);
    p.drawEllipse(QPointF(147, 216), 7, 5);
  }

  // Face.
  const QPointF le(84, 128), re(116, 128);
  // Brows take the hair colour, except for Bald, which uses a fixed light grey whatever look.hair
  // holds.
  Brows(p, QPointF(le.x(), 110), QPointF(re.x(), 110), face,
        look.style == Hair::Bald ? QColor(200, 200, 200) : look.hair);
  Eye(p, le, face, look.eyes, true);
  Eye(p, re, face, look.eyes, false);
  if (face == Face::Blush || face == Face::Laugh || face == Face::Smile) {
    p.setPen(Qt::NoPen);
    // Blush uses the same cheek colour as the two smiling faces, only less transparent: alpha 150
    // against 90.
    p.setBrush(QColor(255, 130, 140, face == Face::Blush ? 150 : 90));
    p.drawEllipse(QPointF(74, 146), 9, 5);
    p.drawEllipse(QPointF(126, 146), 9, 5);
  }
  if (look.beard) {
    p.setPen(QPen(QColor(170, 170, 170), 1.5));
    p.setBrush(QColor(236, 236, 236));
    QPainterPath beard;
    beard.moveTo(64, 142);
    beard.cubicTo(66, 196, 134, 196, 136, 142);
    beard.cubicTo(124, 152, 112, 146, 100, 150);
    beard.cubicTo(88, 146, 76, 152, 64, 142);
    p.drawPath(beard);
    // The moustache, with the mouth just under it.
    p.drawEllipse(QPointF(90, 150), 12, 5);
    p.drawEllipse(QPointF(110, 150), 12, 5);
    // The mouth follows the beard so that it is not painted over, and sits 6 lower than on a bare
    // face to clear the moustache.
    Mouth(p, QPointF(100, 160), face);
  } else {
    p.setPen(QPen(look.skin.darker(135), 1.5));
    p.drawLine(QPointF(100, 138), QPointF(98, 144));  // nose
    Mouth(p, QPointF(100, 154), face);
  }
  if (look.glasses) {
    p.setPen(QPen(QColor(70, 60, 80), 2));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(le, 13, 12);
    p.drawEllipse(re, 13, 12);
    // The bridge joins the inner rims: 84 + 13 is 97 and 116 - 13 is 103. Changing the eye
    // positions or lens width means changing it too.
    p.drawLine(QPointF(97, 128), QPointF(103, 128));
  }
  if (look.cap) {  // a postman's cap
    p.setPen(QPen(look.accent.darker(150), 2));
    p.setBrush(look.accent);
    // A chord from 0 to 180 degrees fills the upper half of the box and closes it with a flat edge
    // at 96, which the peak below partly covers.
    p.drawChord(QRectF(56, 66, 88, 60), 0, 180 * 16);
    p.drawRoundedRect(QRectF(52, 92, 70, 10), 4, 4);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(100, 82), 5, 5);
  }
  // Festival headwear depends on the hair: Bald gets the hat, every other style the flower.
  if (look.festival && look.style == Hair::Bald) {  // a hat with a feather
    p.setPen(QPen(QColor(30, 60, 40), 2));
    p.setBrush(QColor(50, 100, 70));
    p.drawRect(QRectF(66, 48, 68, 36));
    p.drawRoundedRect(QRectF(46, 80, 108, 10), 5, 5);
    p.setBrush(QColor(230, 70, 70));
    p.drawEllipse(QRectF(126, 30, 12, 40));
  } else if (look.festival) {  // a flower in the hair
    p.setPen(QPen(QColor(200, 120, 140), 1));
    // Five petals stand 72 degrees apart on a circle of radius 8, the first at (146, 86). At 6 in
    // radius they overlap, and the yellow centre goes on last to cover the middle.
    for (int k = 0; k < 5; ++k) {
      p.setBrush(QColor(255, 200, 220));
      p.drawEllipse(
          QPointF(138 + 8 * std::cos(k * 2 * kPi / 5), 86 + 8 * std::sin(k * 2 * kPi / 5)), 6, 6);
    }
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(138, 86), 4, 4);
  }
  return OnKey(img);
}

}  // namespace story_art
