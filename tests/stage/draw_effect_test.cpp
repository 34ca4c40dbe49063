/*
 * Paints pictures through PaintTransparent onto a surface of one known ground colour and compares
 * regions of pixels with what should be left there. The fixture sets the key colour and compares
 * the counts of live GDI objects before and after each test. Its Paint helper stands between the
 * tests and the call, so each painting is also checked for giving back the destination's two
 * colours. Bitmaps are placed, mirrored and stretched against the key, while icons go by their own
 * transparency.
 */
#include "stage/draw_effect.h"
#include "platform/gdi/surface.h"
#include "platform/pictures/picture.h"
#include "stage/pictures.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using gdi::RGB;

const QRgb kGround = qRgb(30, 90, 60);

// A destination that shows what was painted over a known ground, on the key colour the title
// menu sets; every test must leave no device context, bitmap or icon behind.
class PaintTransparentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Surfaces and pictures are locals of the test bodies, so they are gone before TearDown
    // compares the counts.
    before_ = gdi::LiveObjectCount();
    globals.mask_Color = RGB(255, 0, 128);
  }
  void TearDown() override { EXPECT_EQ(gdi::LiveObjectCount(), before_); }

  // Paints and checks that the destination's colours come back as they were.
  void Paint(Surface& dest, int x, int y, int w, int h, const PictureObject& picture) {
    // Neither colour is black or white, the pair used in mask painting, so a call that left such
    // colours set would be noticed.
    gdi::SetBkColor(dest.hDC(), RGB(1, 2, 3));
    gdi::SetTextColor(dest.hDC(), RGB(4, 5, 6));
    PaintTransparent(globals, dest.hDC(), x, y, w, h, picture);
    EXPECT_EQ(gdi::GetBkColor(dest.hDC()), RGB(1, 2, 3));
    EXPECT_EQ(gdi::GetTextColor(dest.hDC()), RGB(4, 5, 6));
  }

  StageGlobals globals;

 private:
  gdi::LiveObjects before_;
};

// A character picture that shows where each column lands, with a key-coloured band.
QRgb CharacterPixel(int x, int y) {
  // The band is off centre on purpose: mirrored in a width of 200 it moves from columns 50 to 69
  // to columns 130 to 149, so a missing mirror cannot pass.
  if (x >= 50 && x < 70) return kKey;
  return qRgb(x, y % 256, 200);
}

TEST_F(PaintTransparentTest, SlotPictureLandsInPlaceAndMirroredWithNegativeWidth) {
  const auto picture = PictureObject::FromImage(MakeImage(200, 400, CharacterPixel));
  Surface dest(600, 400, kGround);
  Paint(dest, 200, 0, 200, 400, *picture);
  EXPECT_TRUE(RegionIs(dest.Image(), {200, 0, 200, 400}, [](int x, int y) {
    const QRgb p = CharacterPixel(x - 200, y);
    return p == kKey ? kGround : p;
  }));
  EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 200, 400}, [](int, int) { return kGround; }));
  EXPECT_TRUE(RegionIs(dest.Image(), {400, 0, 200, 400}, [](int, int) { return kGround; }));

  // The mirrored band lies at columns 330 to 349 of the surface, where the first painting left
  // picture pixels; without clearing, those would show through instead of the ground.
  dest.Cls();
  Paint(dest, 200, 0, -200, 400, *picture);
  EXPECT_TRUE(RegionIs(dest.Image(), {200, 0, 200, 400}, [](int x, int y) {
    // A negative width still fills columns 200 to 399, not those left of x: column 200 takes
    // picture column 199 and column 399 takes column 0.
    const QRgb p = CharacterPixel(399 - x, y);
    return p == kKey ? kGround : p;
  }));
  EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 200, 400}, [](int, int) { return kGround; }));
  EXPECT_TRUE(RegionIs(dest.Image(), {400, 0, 200, 400}, [](int, int) { return kGround; }));
}

TEST_F(PaintTransparentTest, OnlyTheExactKeyColourIsTransparent) {
  struct Case {
    const char* what;
    std::vector<QRgb> picture;
    std::vector<QRgb> painted;  // what the 4 pixels at x 1 to 4 show afterwards
  };
  const QRgb blue = qRgb(0, 0, 255);
  const Case cases[] = {
      {"key and near-key colours",
       {kKey, qRgb(255, 0, 127), qRgb(254, 0, 128), blue},
       {kGround, qRgb(255, 0, 127), qRgb(254, 0, 128), blue}},
      {"no key colour", {blue, blue, qRgb(0, 0, 0), blue}, {blue, blue, qRgb(0, 0, 0), blue}},
      {"only the key colour", {kKey, kKey, kKey, kKey}, {kGround, kGround, kGround, kGround}},
  };
  for (const Case& c : cases) {
    const auto picture =
        PictureObject::FromImage(MakeImage(4, 1, [&](int x, int) { return c.picture[x]; }));
    // One spare column on each side of the four painted ones shows any pixel written outside the
    // width.
    Surface dest(6, 1, kGround);
    Paint(dest, 1, 0, 4, 1, *picture);
    EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 6, 1}, [&](int x, int) {
      return x >= 1 && x <= 4 ? c.painted[x - 1] : kGround;
    })) << c.what;
  }
}

TEST_F(PaintTransparentTest, KeyGivenAsSystemColourIsTranslated) {
  globals.mask_Color = 0x80000005;  // the window colour: white
  const auto picture = PictureObject::FromImage(
      MakeImage(2, 1, [](int x, int) { return x == 0 ? qRgb(255, 255, 255) : kKey; }));
  Surface dest(2, 1, kGround);
  Paint(dest, 0, 0, 2, 1, *picture);
  // White is now the transparent colour, so the ground stays here, and the usual key colour is
  // painted like any other.
  EXPECT_EQ(dest.Image().pixel(0, 0), kGround);
  EXPECT_EQ(dest.Image().pixel(1, 0), kKey);
}

TEST_F(PaintTransparentTest, SmallPictureIsStretchedToTheWholeStage) {
  const auto pixel = [](int x, int y) { return (x + y) % 7 == 0 ? kKey : qRgb(x % 256, y, 9); };
  const auto picture = PictureObject::FromImage(MakeImage(300, 200, pixel));
  Surface dest(600, 400, kGround);
  Paint(dest, 0, 0, 600, 400, *picture);
  EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 600, 400}, [&](int x, int y) {
    // Each picture pixel covers a 2 x 2 block: (5, 3) shows picture pixel (2, 1). The match is
    // exact, so the stretch must not blend neighbours, which would also turn key pixels into
    // near-key ones.
    const QRgb p = pixel(x / 2, y / 2);
    return p == kKey ? kGround : p;
  }));
}

TEST_F(PaintTransparentTest, PictureOfKindNonePaintsNothing) {
  Surface dest(20, 10, kGround);
  const PictureObject none;
  Paint(dest, 0, 0, 20, 10, none);
  Paint(dest, 0, 0, -20, 10, none);
  EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 20, 10}, [](int, int) { return kGround; }));
}

TEST_F(PaintTransparentTest, IconIsStretchedWithItsOwnMaskAndNeverMirrored) {
  // Left half transparent, right half red; the key colour plays no part for icons.
  QImage icon(32, 32, QImage::Format_ARGB32);
  // The opaque half has the key colour itself, so it would vanish if icons were painted by key.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) icon.setPixel(x, y, x < 16 ? qRgba(0, 0, 0, 0) : kKey);
  const auto picture = PictureObject::FromIcon({icon});
  ASSERT_EQ(picture->Type(), PictureObject::kIcon);

  Surface dest(600, 400, kGround);
  Paint(dest, 200, 0, 200, 400, *picture);
  // The 32 columns are stretched over 200, so the red half begins at 200 + 100 = 300.
  EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 600, 400},
                       [](int x, int) { return x >= 300 && x < 400 ? kKey : kGround; }));

  dest.Cls();
  Paint(dest, 200, 0, -200, 400, *picture);
  EXPECT_TRUE(RegionIs(dest.Image(), {0, 0, 600, 400}, [](int x, int y) {
    // With a negative width the icon is expected at x 200 in its own size of 32 x 32, so its red
    // half covers columns 216 to 231 and nothing below row 31 is touched.
    return x >= 216 && x < 232 && y < 32 ? kKey : kGround;
  }));
}

}  // namespace
}  // namespace kw::test
