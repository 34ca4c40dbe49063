#include "platform/gdi/text_draw.h"
#include "platform/gdi/fonts.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace kw {
namespace {

// Each character as the system's layout draws it, cell by cell from the top-left, for the
// comparison with the typewriter's drawing from layouts it keeps.
QImage AsLaidOutEachTime(const QString& text, const QFont& font) {
  QImage image(569, 81, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor(64, 64, 64));
  int x = 0;
  for (const QChar c : text) {
    painter.setClipRect(QRect(QPoint(x, 0), QPoint(560, 80)));
    painter.drawText(QRect(QPoint(x, 0), QSize(4096, 4096)), Qt::AlignLeft | Qt::AlignTop,
                     QString(c));
    x += 16;
  }
  return image;
}

TEST(TextDraw, KeptLayoutsDrawTheSamePixelsAsLayingOutEachTime) {
  const QString text =
      QStringLiteral("あア漢字、。「」ーｱｲＡＢab12!?～…♪①ⅰ") + QString(10, QChar(u'あ'));
  Surface surface(569, 81, qRgb(255, 255, 255));
  surface.font = GameFont(kGothic, 12);
  surface.fore_color = qRgb(64, 64, 64);
  int x = 0;
  QRect changed_all;
  for (const QChar c : text) {
    const QRect clip(QPoint(x, 0), QPoint(560, 80));
    const QRect changed = DrawTextA(surface, QString(c), clip);
    EXPECT_TRUE(clip.contains(changed)) << x;
    changed_all |= changed;
    x += 16;
  }
  const QImage expected = AsLaidOutEachTime(text, surface.font);
  EXPECT_EQ(surface.Image(), expected);
  // Every inked pixel lies in an area reported as changed.
  for (int py = 0; py < 81; ++py) {
    for (int px = 0; px < 569; ++px) {
      if (expected.pixel(px, py) != qRgb(255, 255, 255)) {
        ASSERT_TRUE(changed_all.contains(px, py)) << px << "," << py;
      }
    }
  }
}

}  // namespace
}  // namespace kw
