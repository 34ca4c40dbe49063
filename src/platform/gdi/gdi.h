#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// The raster operations the stage is drawn with, in the vocabulary of the system the game was
// written for: memory device contexts, device-dependent and monochrome bitmaps, the three raster
// operations that colour-keyed drawing needs, and icons. Colour bitmaps are 32 bits per pixel over
// QImage; monochrome bitmaps hold one bit per pixel. Calls behave as the system's do, including the
// rules that catch careless code (a bitmap selected into a device context cannot be deleted, a
// bitmap compatible with a fresh memory device context is monochrome).
namespace kw::gdi {

using COLORREF = uint32_t;  // 0x00BBGGRR
using OLE_COLOR = uint32_t;
using HRESULT = int32_t;
using BOOL = int;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
  return c & 0xFF;
}
constexpr int GetGValue(COLORREF c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(COLORREF c) {
  return (c >> 16) & 0xFF;
}
inline QRgb ToQRgb(COLORREF c) {
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQRgb(QRgb c) {
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCPAINT = 0x00EE0086;

constexpr unsigned DST_ICON = 0x0003;
constexpr unsigned DST_BITMAP = 0x0004;

constexpr unsigned OBJ_BITMAP = 7;

constexpr unsigned IMAGE_ICON = 1;
constexpr unsigned LR_VGACOLOR = 0x0080;
constexpr unsigned LR_COPYFROMRESOURCE = 0x4000;

struct GdiObject;
struct DcObject;
struct BitmapObject;
struct IconObject;
// Bitmaps and icons share one handle type, as the system's handles convert freely.
using HGDIOBJ = GdiObject*;
using HBITMAP = HGDIOBJ;
using HICON = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HDC = DcObject*;
using DRAWSTATEPROC = BOOL (*)(HDC, intptr_t, uintptr_t, int, int);

// The record GetObjectA fills for a bitmap, laid out as on the 32-bit system: 24 bytes.
struct BITMAP {
  int32_t bmType;
  int32_t bmWidth;
  int32_t bmHeight;
  int32_t bmWidthBytes;
  uint16_t bmPlanes;
  uint16_t bmBitsPixel;
  uint32_t bmBits;  // always 0: the bits of a device-dependent bitmap are not addressable
};
static_assert(sizeof(BITMAP) == 24);

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bits_per_pixel,
                     const void* bits);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, void* out);
// The object of `type` (OBJ_BITMAP) that the device context holds.
HGDIOBJ GetCurrentObject(HDC hdc, unsigned type);

COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF GetTextColor(HDC hdc);

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, uint32_t rop);
BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                uint32_t rop);

// What the classic transparent painting of a colour bitmap gives, without its scratch bitmaps:
// `src`'s bitmap stretched as StretchBlt(scratch, to_x, to_y, to_cx, to_cy, src, 0, 0, its width,
// its height, SRCCOPY) stretches it into a fresh w x h colour bitmap (black where the stretch
// writes nothing), then that bitmap put onto `dest` at (x, y) wherever its pixel is not `key`
// (the mask of the key colour, SRCAND, then SRCPAINT). Only colour bitmaps in a w x h part that
// lies wholly inside `dest`; false, painting nothing, otherwise.
BOOL KeyedStretchBlt(HDC dest, int x, int y, int w, int h, int to_x, int to_y, int to_cx, int to_cy,
                     HDC src, COLORREF key);

// Draws a bitmap (DST_BITMAP) or an icon (DST_ICON) given as `data` at (x, y); cx and cy of 0 take
// the image's own size. Only the normal state is drawn; brush and callback are not used.
BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC callback, HGDIOBJ data, uintptr_t wdata, int x,
                int y, int cx, int cy, unsigned flags);
// A new icon of cx x cy made from the best-fitting image of `image`, stretched when no image has
// that size. Only icons are copied.
HGDIOBJ CopyImage(HGDIOBJ image, unsigned type, int cx, int cy, unsigned flags);
// How far an icon image of `size` lies from the size cx x cy asked of CopyImage (0 takes the
// image's own); of an icon file's images CopyImage copies the first nearest one.
long long IconFitDistance(QSize size, int cx, int cy);
BOOL DestroyIcon(HGDIOBJ icon);

// The RGB value of an OLE colour: an RGB value as it is, a system colour (0x800000nn) by the
// system's classic colour scheme.
HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* out);

// The source lines that a StretchBlt along one axis reads, ascending and each once: the
// destination runs from `origin` over `extent` lines (leftwards or upwards when negative) and
// only its lines 0 to dest_size - 1 are written; the source runs from `src_origin` over
// `src_extent` lines within 0 to src_size - 1.
std::vector<int> StretchSourceLines(int origin, int extent, int dest_size, int src_origin,
                                    int src_extent, int src_size);

// The pixels at every crossing of some columns with some rows; both lists ascend.
struct PixelGrid {
  std::vector<int> columns;
  std::vector<int> rows;
  bool operator==(const PixelGrid&) const = default;
};

// The pieces that stand in for the window system's own objects: the bitmap of a picture, the
// icon of a picture, and the device context of a picture surface drawing into its image.
HBITMAP CreateBitmapFromImage(const QImage& image);
// The bitmap of a picture of which only the pixels of `grids` can ever be drawn. It has the
// image's size and is read like any bitmap, but holds only those pixels (any other reads as
// black), so a picture far larger than what it is drawn onto costs no more than what it shows.
// Nothing can be drawn into it.
HBITMAP CreateBitmapFromImagePart(const QImage& image, const std::vector<PixelGrid>& grids);
// An icon from the images of one icon file; the first gives the icon's own size.
HICON CreateIconFromImages(std::vector<QImage> images);
HDC CreateSurfaceDC(QImage& image);
void DeleteSurfaceDC(HDC hdc);

// How many device contexts, bitmaps and icons exist right now, so that a test can prove that an
// operation releases all it creates.
struct LiveObjects {
  int dcs = 0;
  int bitmaps = 0;
  int icons = 0;
  bool operator==(const LiveObjects&) const = default;
};
LiveObjects LiveObjectCount();

}  // namespace kw::gdi
