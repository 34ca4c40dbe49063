#include "stage/draw_effect.h"

#include <algorithm>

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

QSize BitmapSize(HGDIOBJ bitmap) {
  BITMAP record{};
  GetObjectA(bitmap, sizeof record, &record);
  return {record.bmWidth, record.bmHeight};
}

// How a bitmap picture of size `own` is painted. The colour copy and the mask are W x H, the
// given size or the picture's own; only their part that lands inside the destination can change
// it, and only that part is made: the stretch into it is the stretch into the whole W x H copy,
// moved by the part's offset, so every pixel of it is the one the whole copy would hold.
struct BitmapPlan {
  int x = 0;  // where the part lands in the destination
  int y = 0;
  int width = 0;  // its size; 0 when no part of the drawing lands in the destination
  int height = 0;
  // The stretch of the picture into the part: destination origin and extents.
  int to_x = 0;
  int to_y = 0;
  int to_cx = 0;
  int to_cy = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

BitmapPlan PlanBitmap(const TransparentDrawing& d, QSize own, QSize destination) {
  const bool sized = d.width > 0 && d.height > 0;
  const long long w = sized ? d.width : own.width();
  const long long h = sized ? d.height : own.height();
  const long long c0 = std::max(0LL, -static_cast<long long>(d.x));
  const long long c1 = std::min(w, static_cast<long long>(destination.width()) - d.x);
  const long long r0 = std::max(0LL, -static_cast<long long>(d.y));
  const long long r1 = std::min(h, static_cast<long long>(destination.height()) - d.y);
  BitmapPlan plan;
  if (c1 <= c0 || r1 <= r0) return plan;
  plan.x = static_cast<int>(d.x + c0);
  plan.y = static_cast<int>(d.y + r0);
  plan.width = static_cast<int>(c1 - c0);
  plan.height = static_cast<int>(r1 - r0);
  // Sized: the whole working bitmap from (0, 0). Otherwise from its last column with the width
  // argument itself as the extent, so a negative width runs leftwards and mirrors the picture.
  plan.to_x = static_cast<int>((sized ? 0 : w - 1) - c0);
  plan.to_y = static_cast<int>(-r0);
  plan.to_cx = d.width;
  plan.to_cy = static_cast<int>(h);
  return plan;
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

void PaintBitmap(HDC destination, const TransparentDrawing& drawing, const PictureObject& picture,
                 COLORREF key) {
  const QSize own = BitmapSize(picture.Handle());
  const BitmapPlan plan =
      PlanBitmap(drawing, own, BitmapSize(GetCurrentObject(destination, OBJ_BITMAP)));
  if (plan.Empty()) return;
  const int w = plan.width;
  const int h = plan.height;

  // The picture is read where it is, through a context of its own, rather than from a copy of
  // it at its own size: a picture can be far larger than what it is painted onto.
  HDC source = CreateCompatibleDC(destination);
  HGDIOBJ source_replaced = SelectObject(source, picture.Handle());

  // The same painting without the scratch colour copy and mask, where the bitmaps allow it.
  if (KeyedStretchBlt(destination, plan.x, plan.y, w, h, plan.to_x, plan.to_y, plan.to_cx,
                      plan.to_cy, source, key)) {
    SelectObject(source, source_replaced);
    DeleteDC(source);
    return;
  }

  Scratch colour = MakeScratch(destination, CreateCompatibleBitmap(destination, w, h));
  Scratch mask = MakeScratch(destination, CreateBitmap(w, h, 1, 1, nullptr));

  StretchBlt(colour.dc, plan.to_x, plan.to_y, plan.to_cx, plan.to_cy, source, 0, 0, own.width(),
             own.height(), SRCCOPY);
  SelectObject(source, source_replaced);
  DeleteDC(source);

  SetBkColor(colour.dc, key);
  BitBlt(mask.dc, 0, 0, w, h, colour.dc, 0, 0, SRCCOPY);
  SetBkColor(colour.dc, RGB(0, 0, 0));
  SetTextColor(colour.dc, RGB(255, 255, 255));
  BitBlt(colour.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);

  const COLORREF old_bk = SetBkColor(destination, RGB(255, 255, 255));
  const COLORREF old_text = SetTextColor(destination, RGB(0, 0, 0));
  BitBlt(destination, plan.x, plan.y, w, h, mask.dc, 0, 0, SRCAND);
  BitBlt(destination, plan.x, plan.y, w, h, colour.dc, 0, 0, SRCPAINT);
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
      PaintBitmap(destination, {x, y, width, height}, picture, key);
      break;
    case PictureObject::kIcon:
      PaintIcon(destination, x, y, width, height, picture);
      break;
    default:
      break;
  }
}

gdi::PixelGrid PaintTransparentReach(const TransparentDrawing& drawing, QSize own,
                                     QSize destination) {
  const BitmapPlan plan = PlanBitmap(drawing, own, destination);
  if (plan.Empty()) return {};
  return {StretchSourceLines(plan.to_x, plan.to_cx, plan.width, 0, own.width(), own.width()),
          StretchSourceLines(plan.to_y, plan.to_cy, plan.height, 0, own.height(), own.height())};
}

PictureReach TransparentReach(QSize destination, std::vector<TransparentDrawing> drawings) {
  PictureReach reach;
  for (const TransparentDrawing& d : drawings)
    if (d.width > 0 && d.height > 0) reach.icon_sizes.emplace_back(d.width, d.height);
  reach.bitmap_pixels = [destination, drawings = std::move(drawings)](QSize own) {
    std::vector<gdi::PixelGrid> grids;
    for (const TransparentDrawing& d : drawings)
      grids.push_back(PaintTransparentReach(d, own, destination));
    return grids;
  };
  return reach;
}

}  // namespace kw
