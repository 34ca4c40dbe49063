#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace kw {

// The Windows names of the Japanese fonts the layout was made for, mapped onto the IPA fonts,
// which have the same metrics (16-pixel cells at 12 pt). Called once at start-up.
void InstallFontSubstitutes();

// A font named as the layout names it, sized in points at 96 pixels per inch, so the text has
// the pixel size it was designed with whatever the screen's DPI.
QFont GameFont(const QString& family, double points, bool bold = false);

// Loads and lays out the fonts that the windows will use, so the first window that shows text
// opens without waiting for them. `fonts` lists each font once.
void PrepareFonts(const QList<QFont>& fonts);

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace kw
