/*
 * Checks that the single call KeyedStretchBlt paints the same pixels as the longer way with a
 * colour copy and a monochrome mask. Both paint from one source context onto two surfaces of equal
 * ground, and the whole surfaces are compared, so stray pixels outside the part count as well. The
 * parameter rows vary the part, the stretch into it, the picture's size and the key.
 */
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "stage/pictures.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using namespace gdi;

const QRgb kGround = qRgb(30, 90, 60);
const COLORREF kKeyRef = RGB(255, 0, 128);

// A small picture with key-coloured pixels among its own.
QImage Picture(int width, int height) {
  return MakeImage(width, height, [](int x, int y) {
    // Key pixels fall at columns 0, 5, 10 in row 0 and at 3, 8 in row 1, since 3 + 2 = 5; the
    // shift from row to row makes a misplaced row visible.
    return (x + 2 * y) % 5 == 0 ? qRgb(255, 0, 128) : qRgb(10 * x, 20 * y, (x * y) % 256);
  });
}

struct Case {
  const char* name;
  int w, h;                      // the part painted
  int to_x, to_y, to_cx, to_cy;  // the stretch into it
  int picture_w, picture_h;
  COLORREF key = kKeyRef;
};

// The painting with a colour copy and a mask, step by step, as the mask technique paints.
void PaintWithMask(HDC destination, int x, int y, const Case& c, HDC source) {
  HDC colour = CreateCompatibleDC(destination);
  HBITMAP colour_bitmap = CreateCompatibleBitmap(destination, c.w, c.h);
  HGDIOBJ colour_old = SelectObject(colour, colour_bitmap);
  HDC mask = CreateCompatibleDC(destination);
  HBITMAP mask_bitmap = CreateBitmap(c.w, c.h, 1, 1, nullptr);
  HGDIOBJ mask_old = SelectObject(mask, mask_bitmap);
  BITMAP own{};
  // The size comes from the bitmap selected into the source, so the whole picture is stretched.
  GetObjectA(GetCurrentObject(source, OBJ_BITMAP), sizeof own, &own);
  StretchBlt(colour, c.to_x, c.to_y, c.to_cx, c.to_cy, source, 0, 0, own.bmWidth, own.bmHeight,
             SRCCOPY);
  // The mask is made from the copy after stretching, so both agree pixel for pixel. Key pixels
  // become 1.
  SetBkColor(colour, c.key);
  BitBlt(mask, 0, 0, c.w, c.h, colour, 0, 0, SRCCOPY);
  // Blackens the key pixels of the copy and keeps the rest, so that the final OR adds nothing
  // where the ground should show.
  SetBkColor(colour, RGB(0, 0, 0));
  SetTextColor(colour, RGB(255, 255, 255));
  BitBlt(colour, 0, 0, c.w, c.h, mask, 0, 0, SRCAND);
  // The colours are now the other way round: the destination stays where the mask is 1 and turns
  // black where it is 0. The OR that follows needs this, or picture and ground bits would mix.
  SetBkColor(destination, RGB(255, 255, 255));
  SetTextColor(destination, RGB(0, 0, 0));
  BitBlt(destination, x, y, c.w, c.h, mask, 0, 0, SRCAND);
  BitBlt(destination, x, y, c.w, c.h, colour, 0, 0, SRCPAINT);
  SelectObject(colour, colour_old);
  DeleteObject(colour_bitmap);
  DeleteDC(colour);
  SelectObject(mask, mask_old);
  DeleteObject(mask_bitmap);
  DeleteDC(mask);
}

class KeyedStretchBlt : public ::testing::TestWithParam<Case> {};

TEST_P(KeyedStretchBlt, PaintsWhatTheColourCopyAndMaskPaint) {
  const Case& c = GetParam();
  const LiveObjects before = LiveObjectCount();
  {
    // The inner block destroys both surfaces before the objects are counted again.
    Surface with_mask(40, 30, kGround), keyed(40, 30, kGround);
    HBITMAP picture = CreateBitmapFromImage(Picture(c.picture_w, c.picture_h));
    HDC source = CreateCompatibleDC(keyed.hDC());
    HGDIOBJ old = SelectObject(source, picture);
    // At (3, 2) even the largest part, 30 x 20, ends at column 32 and row 21, which leaves ground
    // on all sides.
    PaintWithMask(with_mask.hDC(), 3, 2, c, source);
    ASSERT_TRUE(gdi::KeyedStretchBlt(keyed.hDC(), 3, 2, c.w, c.h, c.to_x, c.to_y, c.to_cx, c.to_cy,
                                     source, c.key));
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(picture);
    EXPECT_TRUE(RegionIs(keyed.Image(), {0, 0, 40, 30}, [&](int x, int y) {
      return with_mask.Image().pixel(x, y) | 0xFF000000u;
    }));
  }
  const LiveObjects after = LiveObjectCount();
  EXPECT_EQ(after.dcs, before.dcs);
  EXPECT_EQ(after.bitmaps, before.bitmaps);
}

// A start of 11 with width -12 covers columns 11 to 0. A start of (-4, -3) shows picture columns 4
// to 11 and rows 3 to 8. Where a stretch leaves pixels unwritten the copy is black: it paints
// black under the usual key and leaves the ground under a black key.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedStretchBlt,
    ::testing::Values(Case{"OwnSize", 12, 9, 0, 0, 12, 9, 12, 9},
                      Case{"Enlarged", 30, 20, 0, 0, 30, 20, 7, 5},
                      Case{"Shrunk", 10, 8, 0, 0, 10, 8, 23, 17},
                      Case{"MirroredFromTheLastColumn", 12, 9, 11, 0, -12, 9, 12, 9},
                      Case{"PartOfAClippedDrawing", 8, 6, -4, -3, 12, 9, 12, 9},
                      Case{"StretchWritingOnlyPartLeavesBlack", 12, 9, 0, 0, 6, 4, 12, 9},
                      Case{"NoWidthPaintsTheBlackCopy", 12, 9, 0, 0, 0, 9, 12, 9},
                      Case{"BlackKeyLeavesTheUnwrittenPartClear", 12, 9, 0, 0, 6, 4, 12, 9,
                           RGB(0, 0, 0)}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kw::test
