#include "stage/draw_effect.h"

namespace kw {

namespace {

using namespace gdi;

// A memory device context holding one scratch bitmap, released in the order the system wants:
// the replaced bitmap selected back, the scratch bitmap deleted, then the context.
struct Scratch {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ replaced;
  void Release() {
    SelectObject(dc, replaced);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

Scratch MakeScratch(HDC destination, HBITMAP bitmap) {
  Scratch s{CreateCompatibleDC(destination), bitmap, nullptr};
  s.replaced = SelectObject(s.dc, s.bitmap);
  return s;
}

void PaintIcon(HDC destination, int32_t x, int32_t y, int32_t width, int32_t height,
               const PictureObject& picture) {
  if (width > 0 && height > 0) {
    HGDIOBJ copy =
        CopyImage(picture.Handle(), IMAGE_ICON, width, height, LR_COPYFROMRESOURCE | LR_VGACOLOR);
    DrawStateA(destination, nullptr, nullptr, copy, 0, x, y, 0, 0, DST_ICON);
    DestroyIcon(copy);
  } else {
    DrawStateA(destination, nullptr, nullptr, picture.Handle(), 0, x, y, 0, 0, DST_ICON);
  }
}

void PaintBitmap(HDC destination, int32_t x, int32_t y, int32_t width, int32_t height,
                 const PictureObject& picture, COLORREF key) {
  BITMAP record{};
  GetObjectA(picture.Handle(), sizeof record, &record);
  const int pw = record.bmWidth;
  const int ph = record.bmHeight;

  Scratch source = MakeScratch(destination, CreateCompatibleBitmap(destination, pw, ph));
  DrawStateA(source.dc, nullptr, nullptr, picture.Handle(), 0, 0, 0, 0, 0, DST_BITMAP | DSS_NORMAL);

  const bool sized = width > 0 && height > 0;
  const int w = sized ? width : pw;
  const int h = sized ? height : ph;

  Scratch colour = MakeScratch(destination, CreateCompatibleBitmap(destination, w, h));
  Scratch mask = MakeScratch(destination, CreateBitmap(w, h, 1, 1, nullptr));

  if (sized)
    StretchBlt(colour.dc, 0, 0, w, h, source.dc, 0, 0, pw, ph, SRCCOPY);
  else
    StretchBlt(colour.dc, w - 1, 0, width, h, source.dc, 0, 0, pw, ph, SRCCOPY);
  source.Release();

  SetBkColor(colour.dc, key);
  BitBlt(mask.dc, 0, 0, w, h, colour.dc, 0, 0, SRCCOPY);
  SetBkColor(colour.dc, RGB(0, 0, 0));
  SetTextColor(colour.dc, RGB(255, 255, 255));
  BitBlt(colour.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);

  const COLORREF old_bk = SetBkColor(destination, RGB(255, 255, 255));
  const COLORREF old_text = SetTextColor(destination, RGB(0, 0, 0));
  BitBlt(destination, x, y, w, h, mask.dc, 0, 0, SRCAND);
  BitBlt(destination, x, y, w, h, colour.dc, 0, 0, SRCPAINT);
  SetBkColor(destination, old_bk);
  SetTextColor(destination, old_text);

  colour.Release();
  mask.Release();
}

}  // namespace

void PaintTransparent(const StageGlobals& globals, HDC destination, int32_t x, int32_t y,
                      int32_t width, int32_t height, const PictureObject& picture) {
  COLORREF key = 0;
  OleTranslateColor(globals.mask_Color, nullptr, &key);
  switch (picture.Type()) {
    case PictureObject::kBitmap:
      PaintBitmap(destination, x, y, width, height, picture, key);
      break;
    case PictureObject::kIcon:
      PaintIcon(destination, x, y, width, height, picture);
      break;
    default:
      break;
  }
}

}  // namespace kw
