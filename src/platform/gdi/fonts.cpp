#include "platform/gdi/fonts.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace kw {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
}

void PrepareFonts(const QList<QFont>& fonts) {
  QImage scratch(64, 32, QImage::Format_RGB32);
  QPainter painter(&scratch);
  for (const QFont& font : fonts) {
    painter.setFont(font);
    // Kana, kanji, Latin and a digit: each may come from its own part of the font file.
    painter.drawText(0, 24, QStringLiteral("あア漢Aa1"));
  }
}

QFont GameFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace kw
