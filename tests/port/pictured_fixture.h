#pragma once

#include "port/comforts_fixture.h"
#include "support/picture_file.h"

#include <QImage>

#include <functional>

namespace kw::test {

// A game window with the comforts over a data folder with pictures of its own: a background in
// gradients and a character in two colours on the key colour, which the title menu has set, and a
// sound, so that what the stage shows can be told from the pixels.
class PicturedTest : public ComfortsTest {
 protected:
  PicturedTest() {
    game.stage.mask_Color = 0x8000FF;  // as the title menu sets it
    WritePicture("back01", [](int x, int y) { return qRgb(x % 256, y % 256, 90); });
    WritePicture(
        "ed12", [](int x, int) { return x < 80 ? qRgb(200, 0, 0) : kKey; }, 200);
    WriteData("snd/bell.wav", "RIFF");
  }
  // A picture of the stage's height under img/.
  void WritePicture(const QString& name, const std::function<QRgb(int, int)>& pixel,
                    int width = 600) {
    WriteData("img/" + name, PictureFile(MakeImage(width, 400, pixel)));
  }
  // Enter at each message until `speaker` waits.
  void ReadTo(const QString& speaker) {
    for (int i = 0; i < 200 && !(Waiting() && Speaker() == speaker); ++i) {
      if (Waiting()) Key(Qt::Key_Return);
      clock.Advance(100);
    }
    ASSERT_EQ(Speaker(), speaker);
    ASSERT_TRUE(Waiting());
  }
  QString Speaker() const { return window->msg0->text(); }
  QImage Stage() const { return window->main->grab().toImage(); }
};

}  // namespace kw::test
