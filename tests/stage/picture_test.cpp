/*
 * Writes picture files into the game's img folder, loads them by name into small surfaces and
 * checks the pixels, the kind of picture and its recorded size. The surfaces are larger or smaller
 * than the pictures, which shows both the uncovered back colour and the cut at the edges. The
 * remaining tests count GDI objects after pictures are replaced and expect the process to end when
 * a file cannot be loaded.
 */
#include "platform/pictures/picture.h"
#include "platform/gdi/surface.h"
#include "stage/pictures.h"

namespace kw::test {
namespace {

using PictureLoaderTest = StageFixture;

// Direct neighbours always differ, so a picture shifted by one pixel in one direction fails
// everywhere.
QRgb Checker(int x, int y) {
  return (x + y) % 2 ? qRgb(200, 40, 10) : qRgb(10, 60, 220);
}

TEST_F(PictureLoaderTest, FormatsAreToldByContentAndLandAtTheTopLeftOnTheBackColour) {
  struct Case {
    const char* format;
    QImage image;
    int tolerance;
  };
  // JPEG is lossy: a solid picture keeps its colour within a small tolerance.
  const QImage checker = MakeImage(3, 2, Checker);
  // A checker's sharp edges would be smeared by JPEG far beyond a small tolerance, so that format
  // gets one flat colour.
  const QImage solid = MakeImage(3, 2, [](int, int) { return qRgb(10, 60, 220); });
  for (const Case& c : {Case{"bmp", checker, 0}, Case{"gif", checker, 0}, Case{"jpg", solid, 6}}) {
    // The name carries no extension and is the same for the three formats, so only the bytes can
    // tell them apart.
    WritePicture(QStringLiteral("pic"), c.image, c.format);
    Surface surface(5, 4, qRgb(255, 255, 255));
    LoadPictureInto(surface, game.sys.data, QStringLiteral("img"), QStringLiteral("pic"));
    EXPECT_EQ(surface.Picture().Type(), PictureObject::kBitmap) << c.format;
    EXPECT_TRUE(RegionIs(
        surface.Image(), {0, 0, 5, 4},
        [&](int x, int y) { return x < 3 && y < 2 ? c.image.pixel(x, y) : qRgb(255, 255, 255); },
        c.tolerance))
        << c.format;
  }
}

TEST_F(PictureLoaderTest, LargerPictureIsCutAtTheSurfaceEdges) {
  WritePicture(QStringLiteral("big"), MakeImage(9, 7, Checker), "bmp");
  Surface surface(5, 4, qRgb(0, 0, 0));
  LoadPictureInto(surface, game.sys.data, QStringLiteral("img"), QStringLiteral("big"));
  // Comparing at unchanged coordinates proves that the 9 x 7 picture is cut and not scaled down to
  // 5 x 4.
  EXPECT_TRUE(RegionIs(surface.Image(), {0, 0, 5, 4}, Checker));
  gdi::BITMAP record{};
  gdi::GetObjectA(surface.Picture().Handle(), sizeof record, &record);
  EXPECT_EQ(record.bmWidth, 9);  // the picture object keeps its own size
  EXPECT_EQ(record.bmHeight, 7);
}

TEST_F(PictureLoaderTest, IconFileGivesAnIconPictureDrawnWithItsTransparency) {
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(qRgba(0, 0, 0, 0));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) icon.setPixel(x, y, qRgb(0, 200, 0));
  WritePicture(QStringLiteral("icon"), icon, "ico");
  Surface surface(20, 20, qRgb(255, 255, 255));
  LoadPictureInto(surface, game.sys.data, QStringLiteral("img"), QStringLiteral("icon"));
  EXPECT_EQ(surface.Picture().Type(), PictureObject::kIcon);
  // Columns 8 to 15 lie inside the icon but are transparent, so they show the same white as the
  // area beyond it.
  EXPECT_TRUE(RegionIs(surface.Image(), {0, 0, 20, 20}, [](int x, int y) {
    return x < 8 && y < 16 ? qRgb(0, 200, 0) : qRgb(255, 255, 255);
  }));
}

TEST_F(PictureLoaderTest, PicturesReleaseTheirObjects) {
  const gdi::LiveObjects before = gdi::LiveObjectCount();
  {
    Surface surface(4, 4, 0);
    surface.SetPicture(PictureObject::FromImage(MakeImage(2, 2, Checker)));
    // Replaces the bitmap while the surface still lives, so both the replaced picture and the last
    // one have to be released by the end of the block.
    surface.SetPicture(PictureObject::FromIcon({MakeImage(2, 2, Checker)}));
  }
  EXPECT_EQ(gdi::LiveObjectCount(), before);
}

using PictureLoaderDeathTest = PictureLoaderTest;

TEST_F(PictureLoaderDeathTest, MissingAndUnreadableFilesEndTheProgram) {
  Surface surface(4, 4, 0);
  // EXPECT_EXIT runs the call in a child process, so the test goes on after the exit. The pattern
  // is matched against the error output, where a backslash stands between folder and name.
  EXPECT_EXIT(LoadPictureInto(surface, game.sys.data, "img", "back07"),
              ::testing::ExitedWithCode(1), R"(file not found.*img\\back07)");
  WriteData(QStringLiteral("img/back08"), "not a picture at all");
  // This file exists but holds no picture, so the message must differ from that for a missing
  // file.
  EXPECT_EXIT(LoadPictureInto(surface, game.sys.data, "img", "back08"),
              ::testing::ExitedWithCode(1), R"(invalid picture.*img\\back08)");
}

}  // namespace
}  // namespace kw::test
