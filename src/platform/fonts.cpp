/*
 * Registers substitutes for two font families and builds fonts whose size is fixed in pixels.
 */
#include "platform/fonts.h"

#include <cmath>

namespace kw {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
}

QFont GameFont(const QString& family, double points, bool bold) {
  QFont font(family);
  // 12 points give 12 * 96 / 72 = 16 pixels.
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace kw
