// Saving pictures, with a check that each file reads back as intended, and turning drawings into
// pictures on the key colour.

#include "common.h"

#include <cstdio>

namespace story_art {

void Save(Output& out, const QImage& picture, const QString& name, Kind kind) {
  const QString file = QStringLiteral("img/") + name;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const bool ok = kind == Kind::Gif    ? out.Write(file, EncodeGif(rgb))
                  : kind == Kind::Jpeg ? out.SavePicture(rgb, file, "JPEG", 88)
                                       : out.SavePicture(rgb, file, "BMP");
  if (!ok) return;
  const QString path = out.Path(file);
  const QImage back = out.ReadPicture(file).convertToFormat(QImage::Format_RGB32);
  if (back.size() != rgb.size()) return out.Fail(QStringLiteral("cannot read back ") + path);
  if (kind == Kind::Bmp && back != rgb) out.Fail(QStringLiteral("BMP differs: ") + path);
  if (kind == Kind::Gif) {
    // The quantised picture may differ in colour, never in where the key colour is.
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x)
        if ((rgb.pixel(x, y) == kKey) != (back.pixel(x, y) == kKey))
          return out.Fail(QStringLiteral("GIF key colour moved: ") + path);
  }
  std::printf("img/%s\n", qUtf8Printable(name));
}

// Turns a picture drawn with transparency into one on the key colour: pixels at least half
// covered become opaque, the rest the key colour, so no pink fringe remains around the shapes.
QImage OnKey(const QImage& drawn) {
  QImage out(drawn.size(), QImage::Format_RGB32);
  const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const QRgb c = src.pixel(x, y);
      QRgb o = qAlpha(c) >= 128 ? (c | 0xFF000000) : kKey;
      if (o == kKey && qAlpha(c) >= 128) o = qRgb(254, 0, 128);  // never the key by accident
      out.setPixel(x, y, o);
    }
  return out;
}

QImage Transparent(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace story_art
