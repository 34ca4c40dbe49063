// The painting helpers every picture of the tool uses.

#include "assets.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assets {

// Makes blank canvases and pixel-sized fonts, and draws centred outlined text and a small paint
// palette. Canvas and Font hand back new objects, while OutlinedText and Palette draw through the
// caller's active painter. OutlinedText leaves its own pen and brush set; Palette saves and
// restores the painter, so its scaling does not leak out.
QImage Canvas(int w, int h, QColor fill) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

QFont Font(const char* family, int pixels, bool bold) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void OutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF centre, QColor fill,
                  QColor outline, qreal outline_width) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  // The text is laid at the origin and then shifted by its measured box, so the glyphs' middle,
  // not the baseline, lands on the centre.
  path.translate(centre - box.center());
  p.setPen(QPen(outline, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // The fill drawn afterwards covers the inner half of this stroke: a width of 5 shows as 2.5.
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

// The red, blue, green and yellow of the town.
void Palette(QPainter& p, QRectF box) {
  // Shapes below use a 64-unit square, so a box 32 wide draws at half size.
  const qreal s = box.width() / 64.0;
  p.save();
  p.translate(box.topLeft());
  p.scale(s, s);
  QPainterPath board;
  board.addEllipse(QRectF(3, 9, 58, 46));
  QPainterPath hole;
  hole.addEllipse(QRectF(12, 34, 11, 9));
  QPainterPath notch;
  notch.addEllipse(QRectF(-6, 40, 20, 18));
  board = board.subtracted(hole).subtracted(notch);
  p.setPen(QPen(QColor(120, 78, 44), 2));
  QLinearGradient wood(0, 9, 0, 55);
  wood.setColorAt(0, QColor(232, 190, 130));
  wood.setColorAt(1, QColor(196, 146, 92));
  p.setBrush(wood);
  p.drawPath(board);
  p.setPen(Qt::NoPen);
  const QColor dabs[] = {{222, 64, 72}, {66, 120, 210}, {76, 168, 96}, {246, 196, 60}};
  const QPointF at[] = {{22, 20}, {36, 17}, {49, 24}, {46, 39}};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(dabs[i]);
    p.drawEllipse(at[i], 6, 5);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(at[i] + QPointF(-2, -2), 2, 1.5);
  }
  p.restore();
}

}  // namespace assets
