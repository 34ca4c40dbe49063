#include "platform/gdi/gdi_objects.h"

#include <new>

namespace kw::gdi {

namespace {

LiveObjects live;

}  // namespace

LiveObjects LiveObjectCount() {
  return live;
}

BitmapObject::BitmapObject(int w, int h, int bits_per_pixel, bool is_stock)
    : width(w), height(h), bpp(bits_per_pixel), stock(is_stock) {
  if (Mono()) {
    mono.assign(static_cast<size_t>(w) * h, 0);
  } else {
    pixels = QImage(w, h, QImage::Format_RGB32);
    // Qt answers a failed allocation with a null image; the raster code would read nothing.
    if (pixels.isNull() && w > 0 && h > 0) throw std::bad_alloc();
    pixels.fill(qRgb(0, 0, 0));
  }
  if (!stock) ++live.bitmaps;
}

BitmapObject::BitmapObject(QImage& surface_image) : external(&surface_image) {
  ++live.bitmaps;
}

BitmapObject::BitmapObject(int w, int h, std::vector<Kept> parts)
    : width(w), height(h), partial(true), kept(std::move(parts)) {
  ++live.bitmaps;
}

BitmapObject::~BitmapObject() {
  if (!stock) --live.bitmaps;
}

QImage& BitmapObject::Colour() {
  if (!external) return pixels;
  // The raster code reads 32-bit pixels; a surface image put there in another form is converted.
  if (external->format() != QImage::Format_RGB32 && external->format() != QImage::Format_ARGB32)
    *external = external->convertToFormat(QImage::Format_RGB32);
  return *external;
}

IconObject::IconObject(std::vector<QImage> all) : images(std::move(all)) {
  for (QImage& image : images) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ++live.icons;
}

IconObject::~IconObject() {
  --live.icons;
}

DcObject::DcObject() : bitmap(StockBitmap()) {
  ++live.dcs;
}

DcObject::~DcObject() {
  --live.dcs;
}

BitmapObject* StockBitmap() {
  static BitmapObject stock(1, 1, 1, /*is_stock=*/true);
  return &stock;
}

}  // namespace kw::gdi
