/*
 * Carries out a small set of GDI calls on heap objects, where a device context holds one bitmap, a
 * text colour and a background colour. SelectObject keeps both ends of the link in step, the
 * context's `bitmap` and the bitmap's `selected_in`, so a bitmap sits in one context at a time and
 * DeleteObject refuses it until another takes its place. The stock bitmap is shared: it is never
 * marked as selected, and deleting it succeeds without effect. Bad handles are answered with null,
 * 0 or CLR_INVALID, while a picture that cannot be allocated throws std::bad_alloc.
 */
#include "platform/gdi/gdi.h"

#include "platform/gdi/gdi_objects.h"

#include <array>
#include <cstring>
#include <new>

namespace kw::gdi {

HDC CreateCompatibleDC(HDC /*hdc*/) {
  return new DcObject();
}

BOOL DeleteDC(HDC hdc) {
  if (!hdc) return 0;
  // A bitmap still selected survives its device context; only the context goes.
  if (!hdc->bitmap->stock) hdc->bitmap->selected_in = nullptr;
  delete hdc;
  return 1;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (cx < 0 || cy < 0) return nullptr;
  // A zero size gets the shared stock bitmap and not a new object.
  if (cx == 0 || cy == 0) return StockBitmap();
  // Compatible with the bitmap the context holds: a fresh memory context gives monochrome.
  const int bpp = hdc ? hdc->bitmap->bpp : 32;
  return new BitmapObject(cx, cy, bpp);
}

HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bits_per_pixel,
                     const void* bits) {
  if (width < 0 || height < 0 || planes != 1) return nullptr;
  if (bits_per_pixel != 1 && bits_per_pixel != 32) return nullptr;
  if (width == 0 || height == 0) return StockBitmap();
  auto* bitmap = new BitmapObject(width, height, static_cast<int>(bits_per_pixel));
  if (!bits) return bitmap;
  const auto* bytes = static_cast<const uint8_t*>(bits);
  if (bitmap->Mono()) {
    // Monochrome rows are padded to whole 16-bit words, so a width of 17 takes 4 bytes. The
    // highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5.
    const int stride = (width + 15) / 16 * 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap->mono[static_cast<size_t>(y) * width + x] =
            (bytes[y * stride + x / 8] >> (7 - x % 8)) & 1;
  } else {
    for (int y = 0; y < height; ++y) {
      auto* line = reinterpret_cast<uint32_t*>(bitmap->pixels.scanLine(y));
      std::memcpy(line, bytes + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
      // The fourth byte of the caller's pixels is replaced by 255, whatever it held.
      for (int x = 0; x < width; ++x) line[x] |= 0xFF000000u;
    }
  }
  return bitmap;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  auto* bitmap = dynamic_cast<BitmapObject*>(object);
  if (!hdc || !bitmap) return nullptr;
  // A refusal comes before anything is changed, so the context keeps its bitmap.
  if (!bitmap->stock && bitmap->selected_in && bitmap->selected_in != hdc) return nullptr;
  BitmapObject* previous = hdc->bitmap;
  // The old link is cleared before the new one is set. When the same bitmap is selected again, the
  // other order would leave it marked as free while the context still holds it.
  if (!previous->stock) previous->selected_in = nullptr;
  hdc->bitmap = bitmap;
  if (!bitmap->stock) bitmap->selected_in = hdc;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  auto* bitmap = dynamic_cast<BitmapObject*>(object);
  if (!bitmap) return 0;
  if (bitmap->stock) return 1;
  if (bitmap->selected_in) return 0;  // still in a device context: the system refuses
  delete bitmap;
  return 1;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
  const auto* bitmap = dynamic_cast<const BitmapObject*>(object);
  if (!bitmap) return 0;
  // Without a buffer the call only tells the size that one needs.
  if (!out) return sizeof(BITMAP);
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP record{};
  record.bmType = 0;
  record.bmWidth = bitmap->Width();
  record.bmHeight = bitmap->Height();
  // Rows are counted in whole 16-bit words: 17 monochrome pixels give 4 bytes, 3 pixels of 32 bits
  // give 12.
  record.bmWidthBytes = (record.bmWidth * bitmap->bpp + 15) / 16 * 2;
  record.bmPlanes = 1;
  record.bmBitsPixel = static_cast<uint16_t>(bitmap->bpp);
  std::memcpy(out, &record, sizeof record);
  return sizeof(BITMAP);
}

HGDIOBJ GetCurrentObject(HDC hdc, unsigned type) {
  if (!hdc || type != OBJ_BITMAP) return nullptr;
  return hdc->bitmap;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  if (!hdc) return CLR_INVALID;
  const COLORREF previous = hdc->bk;
  // The top byte is dropped, so a colour set here cannot be mistaken for CLR_INVALID when it is
  // returned later.
  hdc->bk = color & 0x00FFFFFF;
  return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  if (!hdc) return CLR_INVALID;
  const COLORREF previous = hdc->text;
  hdc->text = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC hdc) {
  return hdc ? hdc->bk : CLR_INVALID;
}
COLORREF GetTextColor(HDC hdc) {
  return hdc ? hdc->text : CLR_INVALID;
}

HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE /*palette*/, COLORREF* out) {
  // The classic scheme of the system the game was made on, by system colour index.
  static constexpr std::array<COLORREF, 29> kSystemColours = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
      RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
      RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
      RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
      RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(166, 202, 240),
      RGB(192, 192, 192)};
  COLORREF result;
  // The top byte tells the kind of colour. With 0x80 the rest is an index into the table:
  // 0x80000005 gives entry 5, white, and an index of 29 or more is refused with `out` left
  // untouched.
  switch (color >> 24) {
    case 0x00:
    case 0x01:  // a palette index or palette-relative RGB is passed on as it is
    case 0x02:
      result = color;
      break;
    case 0x80: {
      const uint32_t index = color & 0x00FFFFFF;
      if (index >= kSystemColours.size()) return E_INVALIDARG;
      result = kSystemColours[index];
      break;
    }
    default:
      return E_INVALIDARG;
  }
  if (out) *out = result;
  return S_OK;
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
  // Made empty, so that the picture's pixels are not allocated twice.
  auto* bitmap = new BitmapObject(0, 0, 32);
  bitmap->width = image.width();
  bitmap->height = image.height();
  bitmap->pixels = image.convertToFormat(QImage::Format_RGB32);
  // A null result from a picture that was not null means the conversion failed; the new object has
  // no owner yet and is deleted before the throw.
  if (bitmap->pixels.isNull() && !image.isNull()) {
    delete bitmap;
    throw std::bad_alloc();
  }
  return bitmap;
}

// Keeps only the pixels where a grid's columns and rows cross, one part for each grid. Columns {0,
// 4} and rows {2} give a part of 2 by 1 pixels, taken from (0, 2) and (4, 2). The indexes are not
// checked here and must lie inside the image. The bitmap is still given the whole image's width
// and height.
HBITMAP CreateBitmapFromImagePart(const QImage& image, const std::vector<PixelGrid>& grids) {
  std::vector<BitmapObject::Kept> parts;
  parts.reserve(grids.size());
  const bool direct = image.format() == QImage::Format_RGB32;
  for (const PixelGrid& grid : grids) {
    QImage pixels(static_cast<int>(grid.columns.size()), static_cast<int>(grid.rows.size()),
                  QImage::Format_RGB32);
    if (pixels.isNull() && !grid.columns.empty() && !grid.rows.empty()) throw std::bad_alloc();
    for (size_t j = 0; j < grid.rows.size(); ++j) {
      // Another form is converted one row at a time as the whole image would be, so the kept
      // pixels are those of CreateBitmapFromImage without the whole image ever being converted.
      QImage line;
      if (!direct) {
        line = image.copy(0, grid.rows[j], image.width(), 1).convertToFormat(QImage::Format_RGB32);
        if (line.isNull()) throw std::bad_alloc();
      }
      const auto* from = reinterpret_cast<const uint32_t*>(
          direct ? image.constScanLine(grid.rows[j]) : line.constScanLine(0));
      auto* to = reinterpret_cast<uint32_t*>(pixels.scanLine(static_cast<int>(j)));
      const int* columns = grid.columns.data();
      const size_t n = grid.columns.size();
      for (size_t i = 0; i < n; ++i) to[i] = from[columns[i]];
    }
    parts.push_back({grid.columns, grid.rows, std::move(pixels)});
  }
  return new BitmapObject(image.width(), image.height(), std::move(parts));
}

HICON CreateIconFromImages(std::vector<QImage> images) {
  if (images.empty()) return nullptr;
  return new IconObject(std::move(images));
}

// End this context with DeleteSurfaceDC, because DeleteDC alone would leave the bitmap made here
// alive.
HDC CreateSurfaceDC(QImage& image) {
  HDC hdc = new DcObject();
  SelectObject(hdc, new BitmapObject(image));
  return hdc;
}

void DeleteSurfaceDC(HDC hdc) {
  if (!hdc) return;
  // The stock bitmap is put in first because DeleteObject refuses a bitmap that is still selected;
  // SelectObject hands back the one to delete.
  HGDIOBJ device = SelectObject(hdc, StockBitmap());
  DeleteObject(device);
  DeleteDC(hdc);
}

}  // namespace kw::gdi
