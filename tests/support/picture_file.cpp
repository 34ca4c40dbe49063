/*
 * Encodes a filled image into memory through a QBuffer, so no file on disk is needed.
 */
#include "support/picture_file.h"

#include <QBuffer>
#include <QImage>

namespace kw::test {

QByteArray PlainBmp(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

}  // namespace kw::test
