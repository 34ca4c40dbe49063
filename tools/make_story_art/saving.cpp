// Saving pictures, with a check that each file reads back as intended, and turning drawings into
// pictures on the key colour.

#include "common.h"

#include <QFile>
#include <QImageReader>

#include <cstdio>

namespace story_art {

QString g_root;
int g_failures = 0;

void Fail(const QString& what) {
  std::fprintf(stderr, "make_story_art: %s\n", qUtf8Printable(what));
  ++g_failures;
}

void Save(const QImage& picture, const QString& name, Kind kind) {
  const QString path = g_root + QStringLiteral("/img/") + name;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  bool ok = false;
  if (kind == Kind::Gif) {
    QFile file(path);
    ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(EncodeGif(rgb)) > 0;
  } else {
    ok = rgb.save(path, kind == Kind::Jpeg ? "JPEG" : "BMP", kind == Kind::Jpeg ? 88 : -1);
  }
  if (!ok) return Fail(QStringLiteral("cannot write ") + path);
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
  if (back.size() != rgb.size()) return Fail(QStringLiteral("cannot read back ") + path);
  if (kind == Kind::Bmp && back != rgb) Fail(QStringLiteral("BMP differs: ") + path);
  if (kind == Kind::Gif) {
    // The quantised picture may differ in colour, never in where the key colour is.
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x)
        if ((rgb.pixel(x, y) == kKey) != (back.pixel(x, y) == kKey))
          return Fail(QStringLiteral("GIF key colour moved: ") + path);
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
