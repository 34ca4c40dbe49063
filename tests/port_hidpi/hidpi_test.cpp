#include "port/display_fixture.h"
#include "support/picture_file.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace kw::test {
namespace {

// A screen of 1280 x 900 pixels at a device pixel ratio of 2, made by QT_SCALE_FACTOR=2 as on a
// desktop that asks for it: 640 x 450 of the toolkit's units, where the game window at 2
// (1210 x 1042) cannot fit, nor at 1.75 (1059 x 912).
const bool kScreen = UseScreen(1280, 900, 1) && qputenv("QT_SCALE_FACTOR", "2");

TEST_F(DisplayTest, OnARatioOfTwoTheGameWindowGetsTheLargestStepThatFitsAndSharpText) {
  MakeDisplay();
  const QString message = QStringLiteral("時計の町へ");
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,") + message});
  QScreen& screen = *QGuiApplication::primaryScreen();
  EXPECT_EQ(display->ZoomOn(screen), 1.5);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  EXPECT_EQ(game_window.size(), QSize(605, 521));
  // Never off the screen.
  EXPECT_TRUE(screen.availableGeometry().contains(game_window.frameGeometry()))
      << game_window.frameGeometry().y();

  // The grab is in the device's pixels: the message's characters lie in their cells, drawn at
  // that resolution.
  const QImage shown = Grab(&game_window);
  ASSERT_EQ(shown.size(), QSize(908, 782));
  const QPoint origin = DeviceAt(&game_window, QPoint(8, 432));
  const QImage area = shown.copy(QRect(origin, QSize(16 * 3 / 2 * message.size(), 24)));
  QImage sharp(area.size(), QImage::Format_RGB32);
  sharp.fill(Qt::white);
  {
    QPainter painter(&sharp);
    painter.scale(1.5, 1.5);
    painter.setFont(game_window.message.msg1_image.font);
    painter.setPen(QColor(64, 64, 64));
    for (int i = 0; i < message.size(); ++i)
      painter.drawText(QRect(16 * i, 0, 4096, 4096), Qt::AlignLeft | Qt::AlignTop,
                       message.mid(i, 1));
  }
  int differing = 0;
  int inked = 0;
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      if (qGray(sharp.pixel(x, y)) < 250) ++inked;
      if (std::abs(qGray(area.pixel(x, y)) - qGray(sharp.pixel(x, y))) > 8) ++differing;
    }
  }
  EXPECT_GT(inked, 200);
  EXPECT_LT(differing, inked / 20);

  // Nothing larger fits.
  Press(&game_window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  // Given back, the screen has its own ratio again.
  window.reset();
  display.reset();
  EXPECT_EQ(screen.devicePixelRatio(), 2);
}

// The stage is one smoothly enlarged picture, as drawn whole at once, and it is painted on the
// program's own thread: no thread of the painter's pool is started for it.
TEST_F(DisplayTest, TheStageIsOneSmoothPicturePaintedOnTheProgramsThread) {
  WriteData("img/back01", PictureFile(MakeImage(600, 400, [](int x, int y) {
              return qRgb(x % 256, (x * y) % 256, y % 256);
            })));
  MakeDisplay();
  const auto threads = [] {
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
  };
  const auto before = threads();
  Form1& game_window = OpenGame({QStringLiteral("3,1"), QStringLiteral("8,1,リコ,一")});
  ASSERT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  const QImage shown = Grab(&game_window);
  EXPECT_EQ(threads(), before);

  const QRect stage = game_window.main->contentsRect();
  QImage whole(stage.size() * 3 / 2, QImage::Format_RGB32);
  {
    QPainter painter(&whole);
    painter.scale(1.5, 1.5);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, game_window.stage.main_image.Image());
  }
  const QImage painted =
      shown.copy(QRect(DeviceAt(game_window.main, stage.topLeft()), whole.size()));
  // Pixel for pixel, but where the balloon's marker lies over the stage.
  QRect marker(DeviceAt(game_window.huki, QPoint()), game_window.huki->size() * 3 / 2);
  marker.translate(-DeviceAt(game_window.main, stage.topLeft()));
  int differing = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      if (!marker.adjusted(-2, -2, 2, 2).contains(x, y) && painted.pixel(x, y) != whole.pixel(x, y))
        ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kw::test
