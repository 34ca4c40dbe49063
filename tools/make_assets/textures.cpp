// The grained textures: the brown button face and the settings dialog's paper.

#include "assets.h"
#include "tools/common/random.h"

#include <QLinearGradient>

namespace assets {

void Grain(QImage& image, uint32_t seed, int strength, int fibres) {
  kw::tools::TwisterRandom rng(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int d = rng.Below(2 * strength + 1) - strength;
      const QRgb c = line[x];
      line[x] = qRgba(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                      qBound(0, qBlue(c) + d, 255), qAlpha(c));
    }
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < fibres; ++i) {
    const qreal x = rng.Below(image.width());
    const qreal y = rng.Below(image.height());
    const qreal len = 6 + rng.Below(18);
    const qreal slope = (rng.Below(100) - 50) / 400.0;
    const bool light = rng.Below(2) == 0;
    p.setPen(QPen(light ? QColor(255, 255, 255, 28) : QColor(60, 30, 10, 24), 1));
    p.drawLine(QPointF(x, y), QPointF(x + len, y + len * slope));
  }
}

QImage ButtonFace() {
  QImage image = Canvas(285, 40, QColor(179, 139, 115));
  QPainter shade(&image);
  QLinearGradient g(0, 0, 0, 40);
  g.setColorAt(0, QColor(255, 255, 255, 40));
  g.setColorAt(0.5, QColor(255, 255, 255, 0));
  g.setColorAt(1, QColor(0, 0, 0, 30));
  shade.fillRect(image.rect(), g);
  shade.end();
  Grain(image, 285, 6, 90);
  return image;
}

// Its tone is the brown of the dialog's option buttons and frames, so they sit on it without a
// seam; the grain stays faint under their white captions.
QImage Paper() {
  QImage image = Canvas(300, 300, QColor(179, 139, 115));
  Grain(image, 300, 5, 420);
  return image;
}

}  // namespace assets
