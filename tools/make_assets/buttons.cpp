// The ten title buttons. Each is cut out of the title picture at the spot it covers, so it lies
// seamlessly on it.

#include "assets.h"

namespace assets {
namespace {

// A pill of light cream behind the caption, brighter and edged when highlighted.
QImage Button(const QImage& title, QRect place, const char* caption, bool highlighted) {
  QImage image = title.copy(place).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF pill = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = pill.height() / 2;
  if (highlighted) {
    p.setPen(QPen(QColor(214, 92, 108), 1));
    p.setBrush(QColor(255, 244, 214));
  } else {
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(QColor(255, 250, 240, 150));
  }
  p.drawRoundedRect(pill, radius, radius);
  const QString text = QLatin1String(caption);
  // One size for every caption, so the three big buttons read as a set.
  QFont font = Font("DejaVu Sans Condensed", 10, true);
  font.setStretch(QFont::SemiCondensed);
  p.setFont(font);
  p.setPen(highlighted ? QColor(200, 56, 80) : QColor(110, 70, 52));
  p.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

}  // namespace

std::vector<TitleButton> TitleButtons(const QImage& title) {
  struct ButtonArt {
    const char* name;
    QRect place;
    const char* caption;
  };
  const ButtonArt buttons[] = {
      {"btn_new", {119, 114, 63, 22}, "NEW GAME"},   {"btn_load", {119, 141, 63, 24}, "CONTINUE"},
      {"btn_end", {119, 177, 63, 24}, "END"},        {"btn_info", {228, 281, 67, 16}, "VERSION"},
      {"btn_aboutnn", {0, 280, 115, 16}, "PROFILE"},
  };
  std::vector<TitleButton> out;
  for (const ButtonArt& s : buttons) {
    for (int state = 0; state < 2; ++state) {
      const QString file = QLatin1String(s.name) + QString::number(state) + QStringLiteral(".png");
      out.push_back({file, Button(title, s.place, s.caption, state == 1)});
    }
  }
  return out;
}

}  // namespace assets
