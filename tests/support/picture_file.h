#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

namespace kw::test {

// The key colour the title menu sets.
inline constexpr QRgb kKey = qRgb(255, 0, 128);

// An image whose every pixel is `pixel(x, y)`.
QImage MakeImage(int width, int height, const std::function<QRgb(int, int)>& pixel);

// The bytes of `image` as a file in `format`, as Qt writes it.
QByteArray PictureFile(const QImage& image, const char* format = "BMP");

// The bytes of a BMP file of one plain colour, as a data folder's picture.
QByteArray PlainBmp(QSize size, QRgb colour);

}  // namespace kw::test
