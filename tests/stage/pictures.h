#pragma once

#include "support/game_fixture.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <functional>

namespace kw::test {

// The key colour the title menu sets.
inline constexpr QRgb kKey = qRgb(255, 0, 128);

// A picture file's bytes: "bmp", "jpg", "ico" through Qt, "gif" through a small encoder of our
// own (Qt reads GIF but cannot write it). A GIF holds at most 256 distinct colours.
QByteArray EncodePicture(const QImage& image, const char* format);
QByteArray EncodeGif(const QImage& image);

// An image whose every pixel is `pixel(x, y)`.
QImage MakeImage(int width, int height, const std::function<QRgb(int, int)>& pixel);

// Checks every pixel of `area` against `expected`, allowing `tolerance` per channel; reports the
// first mismatch only, so a wrong region gives one readable failure.
::testing::AssertionResult RegionIs(const QImage& image, const QRect& area,
                                    const std::function<QRgb(int, int)>& expected,
                                    int tolerance = 0);

}  // namespace kw::test
