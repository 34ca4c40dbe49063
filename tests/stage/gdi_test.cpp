/*
 * Drives the raster layer through its GDI calls on surfaces a few pixels wide and compares whole
 * rows with expected colours. Masks are made and turned back into colour, rows are stretched,
 * mirrored and clipped, and the rules for selecting and deleting bitmaps are tried through return
 * values. The fixture counts contexts, bitmaps and icons on both sides of a test, so what a test
 * creates it must also release.
 */
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace kw::test {
namespace {

using namespace gdi;

// Every raster test ends with as many live objects as it began with.
class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = LiveObjectCount(); }
  void TearDown() override {
    const LiveObjects after = LiveObjectCount();
    EXPECT_EQ(after.dcs, before_.dcs);
    EXPECT_EQ(after.bitmaps, before_.bitmaps);
    EXPECT_EQ(after.icons, before_.icons);
  }

  static void SetRow(Surface& s, const std::vector<QRgb>& row) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) s.Image().setPixel(x, 0, row[x]);
  }
  static std::vector<QRgb> Row(const Surface& s, int y = 0) {
    std::vector<QRgb> row;
    // The alpha byte is forced to 255 so that pixels compare equal to qRgb values, which are
    // opaque.
    for (int x = 0; x < s.Width(); ++x) row.push_back(s.Image().pixel(x, y) | 0xFF000000u);
    return row;
  }

 private:
  LiveObjects before_;
};

const QRgb kA = qRgb(10, 20, 30);
const QRgb kB = qRgb(200, 100, 50);
const QRgb kC = qRgb(1, 2, 3);
const QRgb kD = qRgb(90, 80, 70);

TEST_F(RasterTest, ColourToMonochromeMarksTheSourceBackgroundAndBackTakesTheDestinationColours) {
  Surface src(4, 1, 0);
  // The second pixel is exactly the background colour set below; the next two miss it by one in a
  // single channel.
  SetRow(src, {kA, qRgb(255, 0, 128), qRgb(255, 0, 127), qRgb(254, 0, 128)});
  HDC mask_dc = CreateCompatibleDC(src.hDC());
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mask_dc, mask);

  // The conversion reads the source context's background colour, so it must be set before the
  // copy. Equal pixels become 1 and the others 0, which gives the mask 0, 1, 0, 0.
  SetBkColor(src.hDC(), RGB(255, 0, 128));
  BitBlt(mask_dc, 0, 0, 4, 1, src.hDC(), 0, 0, SRCCOPY);

  Surface out(4, 1, 0);
  SetBkColor(out.hDC(), RGB(10, 20, 30));      // where the mask is 1
  SetTextColor(out.hDC(), RGB(200, 100, 50));  // where it is 0
  BitBlt(out.hDC(), 0, 0, 4, 1, mask_dc, 0, 0, SRCCOPY);
  EXPECT_EQ(Row(out), (std::vector<QRgb>{kB, kA, kB, kB}));

  // SRCAND and SRCPAINT combine bit by bit with the converted mask.
  SetRow(out, {kD, kD, kD, kD});
  // White for 1 and black for 0 turn SRCAND into a stencil: kD survives where the mask is 1 and is
  // cleared elsewhere.
  SetBkColor(out.hDC(), RGB(255, 255, 255));
  SetTextColor(out.hDC(), RGB(0, 0, 0));
  BitBlt(out.hDC(), 0, 0, 4, 1, mask_dc, 0, 0, SRCAND);
  EXPECT_EQ(Row(out), (std::vector<QRgb>{qRgb(0, 0, 0), kD, qRgb(0, 0, 0), qRgb(0, 0, 0)}));
  // Over cleared pixels the OR gives the plain source. The second pixel still holds kD, so there
  // the bits of both mix, for example 70 | 128 = 198 in blue.
  BitBlt(out.hDC(), 0, 0, 4, 1, src.hDC(), 0, 0, SRCPAINT);
  EXPECT_EQ(Row(out), (std::vector<QRgb>{kA, qRgb(90 | 255, 80, 70 | 128), qRgb(255, 0, 127),
                                         qRgb(254, 0, 128)}));

  // The old bitmap goes back first, because a bitmap that is still selected cannot be deleted and
  // would be counted as left over.
  SelectObject(mask_dc, old);
  DeleteObject(mask);
  DeleteDC(mask_dc);
}

TEST_F(RasterTest, StretchMapsMirrorsAndClips) {
  Surface src(4, 1, 0);
  SetRow(src, {kA, kB, kC, kD});
  Surface out(4, 2, qRgb(0, 0, 0));

  // Starting at column 3 with width -4 runs leftwards to column 0, so source column 0 lands at
  // column 3.
  StretchBlt(out.hDC(), 3, 0, -4, 1, src.hDC(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(Row(out), (std::vector<QRgb>{kD, kC, kB, kA}));

  // Two source columns spread over four and one row over two, so each pixel fills a 2 x 2 block.
  StretchBlt(out.hDC(), 0, 0, 4, 2, src.hDC(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(Row(out, 0), (std::vector<QRgb>{kA, kA, kB, kB}));
  EXPECT_EQ(Row(out, 1), (std::vector<QRgb>{kA, kA, kB, kB}));

  // Parts outside the destination or the source are left out; the rest lands in place.
  out.Cls();
  // Source column 0 would land at -1 and is dropped; columns 1 to 3 land at 0 to 2, and column 3
  // keeps its black.
  BitBlt(out.hDC(), -1, 0, 4, 1, src.hDC(), 0, 0, SRCCOPY);
  // Only destination column 3 is inside the surface, and it takes source column 2.
  BitBlt(out.hDC(), 3, 1, 4, 1, src.hDC(), 2, 0, SRCCOPY);
  EXPECT_EQ(Row(out, 0), (std::vector<QRgb>{kB, kC, kD, qRgb(0, 0, 0)}));
  EXPECT_EQ(Row(out, 1), (std::vector<QRgb>{0xFF000000u, 0xFF000000u, 0xFF000000u, kC}));
}

TEST_F(RasterTest, CompatibleBitmapsFollowTheBitmapTheContextHolds) {
  Surface surface(3, 2, 0);
  HDC fresh = CreateCompatibleDC(surface.hDC());
  HBITMAP colour = CreateCompatibleBitmap(surface.hDC(), 5, 3);
  HBITMAP mono = CreateCompatibleBitmap(fresh, 5, 3);  // a fresh memory context is monochrome

  BITMAP record{};
  ASSERT_EQ(GetObjectA(colour, sizeof record, &record), 24);
  EXPECT_EQ(record.bmWidth, 5);
  EXPECT_EQ(record.bmHeight, 3);
  EXPECT_EQ(record.bmBitsPixel, 32);
  ASSERT_EQ(GetObjectA(mono, sizeof record, &record), 24);
  EXPECT_EQ(record.bmBitsPixel, 1);
  // Five pixels of one bit need one byte, rounded up to a whole 16-bit word.
  EXPECT_EQ(record.bmWidthBytes, 2);
  HGDIOBJ stock = SelectObject(fresh, colour);
  ASSERT_EQ(GetObjectA(stock, sizeof record, &record), 24);
  EXPECT_EQ(record.bmWidth, 1);  // a new context starts with the 1 x 1 monochrome stock bitmap
  EXPECT_EQ(record.bmBitsPixel, 1);

  // Selected bitmaps stay put: not deletable, not selectable into a second context.
  HDC other = CreateCompatibleDC(nullptr);
  // The bitmap is still held by the first context, so this selection fails with null.
  EXPECT_EQ(SelectObject(other, colour), nullptr);
  EXPECT_EQ(DeleteObject(colour), 0);
  DeleteDC(fresh);  // frees the context but not the bitmap it held
  EXPECT_EQ(DeleteObject(colour), 1);
  EXPECT_EQ(DeleteObject(mono), 1);
  DeleteDC(other);
}

TEST_F(RasterTest, OleColoursTranslateRgbAndSystemColours) {
  struct Case {
    OLE_COLOR in;
    HRESULT result;
    COLORREF out;
  };
  const Case cases[] = {
      {RGB(255, 0, 128), S_OK, RGB(255, 0, 128)},
      {0x8000000F, S_OK, RGB(212, 208, 200)},  // button face
      {0x80000005, S_OK, RGB(255, 255, 255)},  // window
      {0x80000008, S_OK, RGB(0, 0, 0)},        // window text
      {0x80000100, E_INVALIDARG, 0},
      {0x40000000, E_INVALIDARG, 0},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, so a rejected colour is seen to yield 0 and not the result of the
    // case before.
    COLORREF out = 0;
    EXPECT_EQ(OleTranslateColor(c.in, nullptr, &out), c.result) << std::hex << c.in;
    EXPECT_EQ(out, c.out) << std::hex << c.in;
  }
}

}  // namespace
}  // namespace kw::test
