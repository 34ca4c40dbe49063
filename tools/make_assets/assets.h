// What every part of the assets tool shares: the painting helpers and the pictures it makes.

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace assets {

// A picture of the given size in premultiplied ARGB, filled with `fill`.
QImage Canvas(int w, int h, QColor fill = Qt::transparent);
// A font of `family` at `pixels`, unhinted, so the outlines are the same at every size.
QFont Font(const char* family, int pixels, bool bold);
// Outlined text, centred on `centre`.
void OutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF centre, QColor fill,
                  QColor outline, qreal outline_width);
// A painter's palette with four dabs of paint, fitted into the square `box`: the emblem of the
// title, the profile page and the icon.
void Palette(QPainter& p, QRectF box);
// Fine grain over a texture: each pixel lightened or darkened a little, with faint fibres.
void Grain(QImage& image, uint32_t seed, int strength, int fibres);

// The title picture, 300 × 300.
QImage Title();

// A title button, cut from the title picture at the spot it covers.
struct TitleButton {
  QString file;  // btn_<name><0 normal, 1 highlighted>.png
  QImage picture;
};
// Every title button, normal and highlighted, from the title picture as the windows show it.
std::vector<TitleButton> TitleButtons(const QImage& title);

QImage Profile();     // the profile page's background, 400 × 500
QImage ButtonFace();  // the brown button face, 285 × 40
QImage Paper();       // the settings dialog's paper, 300 × 300
QImage Huki();        // the balloon tail marker, 32 × 32 with transparency
QImage Icon();        // the window icon, 64 × 64

}  // namespace assets
