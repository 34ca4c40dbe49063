#pragma once

#include "platform/gdi/gdi.h"

// The objects behind the raster handles; only the raster code itself looks inside them.
namespace kw::gdi {

struct GdiObject {
  virtual ~GdiObject() = default;
};

struct BitmapObject final : GdiObject {
  // What a bitmap kept in part holds of one grid: the pixel of column columns[i] and row rows[j]
  // is pixels(i, j).
  struct Kept {
    std::vector<int> columns;
    std::vector<int> rows;
    QImage pixels;
  };

  BitmapObject(int w, int h, int bits_per_pixel, bool is_stock = false);
  // The device bitmap of a picture surface: its pixels are the surface's image.
  explicit BitmapObject(QImage& surface_image);
  // A colour bitmap of w x h that holds only the pixels of `parts`.
  BitmapObject(int w, int h, std::vector<Kept> parts);
  ~BitmapObject() override;

  int Width() const { return external ? external->width() : width; }
  int Height() const { return external ? external->height() : height; }
  bool Mono() const { return bpp == 1; }
  // The colour pixels, 32 bits each; the surface's image converted to that form if needed.
  QImage& Colour();
  const QImage& Colour() const { return external ? *external : pixels; }

  int width = 0;
  int height = 0;
  int bpp = 32;
  QImage pixels;               // colour bitmaps of their own
  QImage* external = nullptr;  // a surface's device bitmap
  std::vector<uint8_t> mono;   // monochrome bitmaps: one byte per pixel, 0 or 1 (white)
  bool partial = false;        // holds only the pixels of `kept`
  std::vector<Kept> kept;
  DcObject* selected_in = nullptr;
  bool stock = false;
};

struct IconObject final : GdiObject {
  explicit IconObject(std::vector<QImage> all);
  ~IconObject() override;
  std::vector<QImage> images;  // premultiplied ARGB; the first is the icon's own image
};

struct DcObject {
  DcObject();
  ~DcObject();
  BitmapObject* bitmap;
  COLORREF bk = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
};

// The 1 x 1 monochrome bitmap that every new memory device context holds.
BitmapObject* StockBitmap();

}  // namespace kw::gdi
