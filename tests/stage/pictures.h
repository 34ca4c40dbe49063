#pragma once

#include "scenario/form1.h"
#include "support/game_fixture.h"
#include "support/picture_file.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

namespace kw::test {

// A picture file's bytes: "bmp", "jpg", "ico" through Qt, "gif" through a small encoder of our
// own (Qt reads GIF but cannot write it). A GIF holds at most 256 distinct colours.
QByteArray EncodePicture(const QImage& image, const char* format);
QByteArray EncodeGif(const QImage& image);
// A GIF whose logical screen is larger than its one frame `image`, placed at `at`: a tiny file
// that declares a large picture, which readers fill with the background colour outside the frame.
QByteArray EncodeGifOnScreen(const QImage& image, QSize screen, QPoint at, QRgb background);

// Checks every pixel of `area` against `expected`, allowing `tolerance` per channel; reports the
// first mismatch only, so a wrong region gives one readable failure.
::testing::AssertionResult RegionIs(const QImage& image, const QRect& area,
                                    const std::function<QRgb(int, int)>& expected,
                                    int tolerance = 0);

// A game whose title menu has set the key colour, with pictures written into its img folder and a
// game window shown on demand. The clock is never advanced, so the window reads no chapter and
// the tests call its commands themselves.
class StageFixture : public GameFixture {
 protected:
  StageFixture() { game.stage.mask_Color = 0x008000FF; }
  void WritePicture(const QString& name, const QImage& image, const char* format);
  Form1& Window();
  QRgb StagePixel(int x, int y) { return Window().stage.main_image.Image().pixel(x, y); }

 private:
  std::unique_ptr<Form1> window_;
};

}  // namespace kw::test
