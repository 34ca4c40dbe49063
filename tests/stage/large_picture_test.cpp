// Pictures that declare far more pixels than the stage can show, such as a GIF of a few bytes
// whose logical screen is 5600 x 5600: the stage keeps of them only what it can draw, and draws
// exactly what the whole picture gives.

#include "platform/pictures/picture.h"
#include "stage/draw_effect.h"
#include "stage/module1.h"
#include "stage/pictures.h"
#include "support/address_space.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace kw::test {
namespace {

// Every column and row of the frame apart, with the key colour sprinkled in; 250 colours and the
// key, so it fits a GIF's table.
QImage Frame(int width, int height) {
  return MakeImage(width, height, [](int x, int y) {
    const int i = (x * 5 + y * 11) % 251;
    return i == 0 ? kKey : qRgb(i, 255 - i, (i * 7) % 256);
  });
}

QRgb Back(int x, int y) {
  return qRgb(x & 0xFF, y & 0xFF, 40 + x / 256);
}

struct Large {
  const char* what;
  QSize screen;
  QRect frame;
  QRgb background;
};

// What the whole picture gives, composed as the stage composes: the picture loaded into a surface
// of the layer's size and colour, or painted over what `under` shows.
QImage Loaded(const std::shared_ptr<PictureObject>& whole, QSize size, QRgb back) {
  Surface surface(size.width(), size.height(), back);
  surface.SetPicture(whole);
  return surface.Image().copy();
}

QImage Painted(const QImage& under, const PictureObject& whole, const TransparentDrawing& d,
               const StageGlobals& globals) {
  Surface work(under.width(), under.height(), 0);
  work.Image() = under.convertToFormat(QImage::Format_RGB32);
  PaintTransparent(globals, work.hDC(), d.x, d.y, d.width, d.height, whole);
  return work.Image().copy();
}

// `stage` with the slot at `x` taken from the background again.
QImage WithColumn(QImage stage, const QImage& back, int x) {
  QPainter painter(&stage);
  painter.drawImage(QPoint(x, 0), back, QRect(x, 0, 200, 400));
  return stage;
}

class LargePicture : public StageFixture {
 protected:
  ::testing::AssertionResult StageIs(const QImage& expected) {
    return RegionIs(Window().stage.main_image.Image(), {0, 0, 600, 400},
                    [&](int x, int y) { return expected.pixel(x, y); });
  }
};

TEST_F(LargePicture, DrawsThroughEveryStageCommandAsTheWholePictureWould) {
  const Large cases[] = {
      // A tiny frame in the middle of a huge screen of the key colour: the overlay samples a few
      // of its pixels, the rest shows the background.
      {"5600 x 5600 screen", {5600, 5600}, {2790, 2790, 24, 24}, kKey},
      // Just wider than the stage: a mirrored character reaches columns past 600.
      {"700 x 500 screen", {700, 500}, {420, 60, 280, 300}, qRgb(20, 20, 20)},
      {"1000 x 450 frame", {1000, 450}, {0, 0, 1000, 450}, qRgb(20, 20, 20)},
  };
  WritePicture("back07", MakeImage(600, 400, Back), "bmp");
  const QImage back = MakeImage(600, 400, Back);
  for (const Large& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray gif = EncodeGifOnScreen(Frame(c.frame.width(), c.frame.height()), c.screen,
                                             c.frame.topLeft(), c.background);
    for (const char* name : {"back08", "ibent03", "ed12"}) WriteData(QString("img/") + name, gif);
    const QImage full = QImage::fromData(gif);
    ASSERT_EQ(full.size(), c.screen);
    const auto whole = PictureObject::FromImage(full);
    const StageGlobals& globals = game.stage;

    Window().RunCommand("3,8");
    EXPECT_TRUE(StageIs(Loaded(whole, {600, 400}, qRgb(0, 0, 0)))) << "background";
    Window().RunCommand("3,7");
    Window().RunCommand("4,-3");
    EXPECT_TRUE(StageIs(Painted(back, *whole, {0, 0, 600, 400}, globals))) << "overlay";
    Window().RunCommand("4,3");
    QImage expected = Loaded(whole, {600, 400}, qRgb(255, 255, 255));
    EXPECT_TRUE(StageIs(expected)) << "event picture alone";

    Window().RunCommand("B,12");
    const Surface& sprite = *Window().stage.chara[0];
    const QImage loaded = Loaded(whole, {200, 400}, qRgb(255, 255, 255));
    EXPECT_TRUE(RegionIs(sprite.Image(), {0, 0, 200, 400},
                         [&](int x, int y) { return loaded.pixel(x, y); }));
    gdi::BITMAP record{};
    gdi::GetObjectA(sprite.Picture().Handle(), sizeof record, &record);
    EXPECT_EQ(QSize(record.bmWidth, record.bmHeight), c.screen);  // its own size, as declared

    const std::pair<const char*, TransparentDrawing> slot_commands[] = {
        {"6,-12", {200, 0, -200, 400}}, {"5,12", {0, 0, 200, 400}},
        {"7,-12", {400, 0, -200, 400}}, {"5,-12", {0, 0, -200, 400}},
        {"7,12", {400, 0, 200, 400}},
    };
    for (const auto& [line, drawing] : slot_commands) {
      Window().RunCommand(line);
      expected = Painted(WithColumn(expected, back, drawing.x), *whole, drawing, globals);
      EXPECT_TRUE(StageIs(expected)) << line;
    }
  }
}

using LargePictureDeathTest = StageFixture;

// 21 sprites that each declare 5600 x 5600 pixels took 2.7 GB when kept whole; kept as far as the
// stage can draw them, they load and draw with less than a third of that to spare.
TEST_F(LargePictureDeathTest, TwentyOneHugeSpritesLoadAndDrawInBoundedMemory) {
  if (!AddressSpaceCanBeLimited()) GTEST_SKIP() << "AddressSanitizer reserves the address space";
  const QByteArray gif = EncodeGifOnScreen(Frame(24, 24), {5600, 5600}, {2790, 2790}, kKey);
  QString line = "B";
  for (int16_t code = 0; code < 21; ++code) {
    WriteData("img/" + SpriteFileName(code), gif);
    line += QStringLiteral(",%1").arg(code);
  }
  WritePicture("back07", MakeImage(600, 400, Back), "bmp");
  EXPECT_EXIT(
      {
        Form1& window = Window();
        LimitAddressSpace(768 * kMiB);
        window.RunCommand("3,7");
        window.RunCommand(line);
        window.RunCommand("5,3");
        window.RunCommand("6,-20");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kw::test
