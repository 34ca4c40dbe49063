/*
 * Builds test pictures in memory: an image drawn pixel by pixel or in one colour, then encoded by
 * PictureFile, whose default format makes PlainBmp's bytes a BMP.
 */
#include "support/picture_file.h"

#include <QBuffer>

namespace kw::test {

QImage MakeImage(int width, int height, const std::function<QRgb(int, int)>& pixel) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixel(x, y));
  return image;
}

QByteArray PictureFile(const QImage& image, const char* format) {
  QByteArray bytes;
  // The buffer writes into bytes, so no disk is touched.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QByteArray PlainBmp(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return PictureFile(image);
}

}  // namespace kw::test
