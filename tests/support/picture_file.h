#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace kw::test {

// The bytes of a BMP file of one plain colour, as a data folder's picture.
QByteArray PlainBmp(QSize size, QRgb colour);

}  // namespace kw::test
