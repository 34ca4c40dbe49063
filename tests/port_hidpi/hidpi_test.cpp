#include "port/display_fixture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace kw::test {
namespace {

// A screen of 1280 x 1024 pixels at a device pixel ratio of 2, as QT_SCALE_FACTOR=2 makes one:
// 640 x 512 of the screen's own units (the platform is given those), where the game window at 2
// (1210 x 1042) cannot fit.
const bool kScreen = UseScreen(640, 512, 2);

TEST_F(DisplayTest, OnARatioOfTwoTheGameWindowGetsTheLargestStepThatFitsAndSharpText) {
  MakeDisplay();
  const QString message = QStringLiteral("時計の町へ");
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,") + message});
  QScreen& screen = *QGuiApplication::primaryScreen();
  ASSERT_EQ(screen.devicePixelRatio(), 2);
  EXPECT_EQ(display->ZoomOn(screen), 1.5);
  ScaledView* view = View(game_window);
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->Scale() * 2, 1.5);
  // Never off the screen.
  EXPECT_TRUE(screen.availableGeometry().contains(view->frameGeometry()))
      << view->frameGeometry().y();

  // The grab is in the device's pixels: the message's characters lie in their cells, drawn at
  // that resolution.
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), view->size() * 2);
  const QPoint origin = view->PictureRect().topLeft() * 2 + QPoint(8 * 3 / 2, 432 * 3 / 2);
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
  QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
  clock.DoEvents();
  EXPECT_DOUBLE_EQ(view->Scale() * 2, 1.5);
}

}  // namespace
}  // namespace kw::test
