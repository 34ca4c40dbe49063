#include "menus/form2.h"
#include "support/game_fixture.h"

#include <QImage>
#include <QRadioButton>

#include <cmath>
#include <vector>

namespace kw::test {
namespace {

using Form2ArtTest = GameFixture;

// The paper that shows between the controls: a band a few pixels wide around each option button
// and frame has the brown of their fill as its mean tone, so they sit on it without a seam, and a
// faint enough grain that their white captions read clearly.
TEST_F(Form2ArtTest, ThePaperAroundTheOptionsHasTheirBrownAsItsTone) {
  Form2 dialog(game);
  dialog.show();
  ClientArea* area = dialog.client();
  const QImage image = area->grab().toImage().convertToFormat(QImage::Format_RGB32);

  // The fill the controls are drawn with, where no caption lies: the far right of "OFF".
  const QRect off(dialog.Option3[1]->mapTo(area, QPoint(0, 0)), dialog.Option3[1]->size());
  const QRgb fill = image.pixel(off.right() - 1, off.center().y());
  ASSERT_EQ(fill, qRgb(179, 139, 115));

  std::vector<QWidget*> controls(dialog.Option1.begin(), dialog.Option1.end());
  controls.push_back(dialog.Frame1);
  controls.push_back(dialog.Frame2);
  // A pixel counts once, however many bands it lies in.
  QImage counted(image.size(), QImage::Format_Mono);
  counted.fill(0);
  double sum[3] = {}, squares[3] = {};
  int n = 0;
  for (QWidget* control : controls) {
    const QRect band = QRect(control->mapTo(area, QPoint(0, 0)), control->size())
                           .adjusted(-4, -4, 4, 4)
                           .intersected(area->rect());
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x) {
        if (area->childAt(x, y) != nullptr || counted.pixelIndex(x, y) != 0) continue;
        counted.setPixel(x, y, 1);
        const QRgb c = image.pixel(x, y);
        const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
        for (int i = 0; i < 3; ++i) {
          sum[i] += v[i];
          squares[i] += v[i] * v[i];
        }
        ++n;
      }
  }
  ASSERT_GT(n, 1000);
  const int brown[3] = {qRed(fill), qGreen(fill), qBlue(fill)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "channel "
                                    << "RGB"[i]);
    const double mean = sum[i] / n;
    EXPECT_NEAR(mean, brown[i], 3.0);
    EXPECT_LT(std::sqrt(squares[i] / n - mean * mean), 8.0);
  }
}

}  // namespace
}  // namespace kw::test
