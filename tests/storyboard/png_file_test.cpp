#include "storyboard/png_file.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace kw::storyboard {
namespace {

QImage ReadBack(const QByteArray& png) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(png, "PNG"));
  return image.convertToFormat(QImage::Format_RGB32);
}

// The Sub filter takes each byte from the pixel to its left: a row of neighbours that differ in
// every channel, and wrap below 0 and past 255, reads back exactly.
TEST(PngFile, ReadsBackPixelByPixel) {
  QImage tiny(3, 2, QImage::Format_RGB32);
  tiny.setPixel(0, 0, qRgb(255, 0, 10));
  tiny.setPixel(1, 0, qRgb(0, 255, 9));
  tiny.setPixel(2, 0, qRgb(1, 254, 255));
  tiny.setPixel(0, 1, qRgb(0, 0, 0));
  tiny.setPixel(1, 1, qRgb(128, 128, 128));
  tiny.setPixel(2, 1, qRgb(255, 255, 255));
  const QByteArray png = EncodePng(tiny);
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  const QImage back = ReadBack(png);
  ASSERT_EQ(back.size(), tiny.size());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back.pixel(x, y), tiny.pixel(x, y)) << x << "," << y;
}

TEST(PngFile, AGameWindowSizedPictureOfNoiseReadsBackWhole) {
  QImage noise(605, 521, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random.generate() | 0xFF000000u);
  EXPECT_TRUE(ReadBack(EncodePng(noise)) == noise);
}

}  // namespace
}  // namespace kw::storyboard
