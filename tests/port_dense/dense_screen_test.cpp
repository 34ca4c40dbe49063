#include "menus/form0.h"
#include "menus/picture_button.h"
#include "port/comforts/comforts.h"
#include "port/comforts/comforts_menu.h"
#include "port/comforts_display_fixture.h"
#include "settings/stored_keys.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace kw::test {
namespace {

// A handheld's screen at double density: 1280 x 800 device pixels with the desktop's
// `Xft.dpi: 192`, which makes the toolkit's own ratio 2, at which the game window (1210 x 1042)
// cannot fit.
const bool kScreen = UseScreen(1280, 800, 1, 192);

// The game window with the comforts and the display, as the program plays it; what the player
// does while the modal comforts menu is open runs as steps whenever its loop is idle.
class DenseScreen : public ComfortsDisplayTest {
 protected:
  Form1& Start() {
    comforts.SetDisplay(&MakeDisplay());
    return OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二"),
                     QStringLiteral("8,1,リコ,三")});
  }
  // The menu's zoom choices, and the one pressed by its accessible name.
  QStringList MenuZooms(Form1& game_window, const QString& press = {}) {
    QStringList zooms;
    Then([&] {
      auto* menu = FindShown<ComfortsMenu>();
      ASSERT_NE(menu, nullptr);
      for (QPushButton* control : menu->Controls()) {
        const QString name = control->accessibleName();
        if (name.startsWith(QStringLiteral("倍率："))) zooms << name;
        if (name == press) control->click();
      }
      menu->hide();
    });
    Press(&game_window, Qt::Key_Escape);
    return zooms;
  }
  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// A zoom below the desktop's own ratio, stored before the game starts, is the zoom shown: the
// first factor the program sets is 1.
TEST_F(DenseScreen, AStoredZoomOfOneIsShown) {
  WriteStored(store, kZoom, QStringLiteral("1"));
  Form1& game_window = Start();
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_EQ(game_window.size(), QSize(605, 521));
  EXPECT_TRUE(Screen().contains(game_window.frameGeometry()));
  window.reset();
  display.reset();
  EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2);
}

TEST_F(DenseScreen, TheGameWindowOpensWholeAtTheLargestStepAndEveryChosenZoomIsShown) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2);
  Form1& game_window = Start();
  // 2 does not fit; under this platform's 2-pixel frame 1.53 does: the largest step below it.
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  EXPECT_TRUE(Screen().contains(game_window.frameGeometry())) << game_window.frameGeometry().y();

  // The keys go down to 1 and back, and no further than what fits.
  Press(&game_window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.25);
  Press(&game_window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_EQ(game_window.size(), QSize(605, 521));
  for (int i = 0; i < 3; ++i) Press(&game_window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  EXPECT_TRUE(Screen().contains(game_window.frameGeometry()));

  // The menu offers what the keys reach; what it chooses is what is shown and stored.
  EXPECT_EQ(MenuZooms(game_window, QStringLiteral("倍率：1")),
            (QStringList{"倍率：自動", "倍率：1", "倍率：1.25", "倍率：1.5"}));
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_EQ(ReadStored(store, kZoom), "1");
  EXPECT_TRUE(Screen().contains(game_window.frameGeometry()));
}

TEST_F(DenseScreen, LeavingFullScreenPutsTheWindowBackWhereItWas) {
  Form1& game_window = Start();
  game_window.move(game_window.pos() + QPoint(-30, 20));
  clock.DoEvents();
  const QRect windowed = game_window.geometry();
  Press(&game_window, Qt::Key_F11);
  clock.DoEvents();
  ASSERT_NE(display->HostOf(game_window), nullptr);
  EXPECT_NEAR(Ratio(&game_window), 800.0 / 521, 1e-9);
  Press(&game_window, Qt::Key_F11);
  clock.DoEvents();
  EXPECT_EQ(display->HostOf(game_window), nullptr);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  EXPECT_EQ(game_window.geometry(), windowed);
}

// The title's keyboard mark round END is drawn on all four sides in full screen, at a factor
// that puts its edges between device pixels.
TEST_F(DenseScreen, TheTitlesKeyboardMarkIsWholeInFullScreen) {
  MakeDisplay();
  Form0 title(game);  // with the title's keys, as the comforts give them
  title.EndProgram = [] {};
  title.show();
  clock.DoEvents();
  Press(&title, Qt::Key_F11);
  clock.DoEvents();
  ASSERT_NE(display->HostOf(title), nullptr);
  const QImage unmarked = Grab(&title);
  Press(&title, Qt::Key_Tab);
  Press(&title, Qt::Key_Tab);
  const QWidget* end = title.pic_end[0];
  ASSERT_TRUE(end->hasFocus());
  const QImage marked = Grab(&title);
  // The mark lies two pixels round the button: the device pixels of each of its edges.
  const double ratio = Ratio(end);
  const QRect around = end->geometry().adjusted(-2, -2, 2, 2);
  const QPointF corner =
      QPointF(end->parentWidget()->mapTo(end->window(), around.topLeft())) * ratio;
  const QSizeF size = QSizeF(around.size()) * ratio;
  const auto inked = [&](QRectF band) {
    int count = 0;
    const QRect pixels = band.toAlignedRect().intersected(marked.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
      for (int x = pixels.left(); x <= pixels.right(); ++x)
        if (marked.pixel(x, y) != unmarked.pixel(x, y)) ++count;
    return count;
  };
  const double edge = ratio;  // one pixel of the title, in device pixels
  const int top = inked({corner, QSizeF(size.width(), edge)});
  const int left = inked({corner, QSizeF(edge, size.height())});
  const int bottom = inked({corner + QPointF(0, size.height() - edge), QSizeF(size.width(), edge)});
  const int right = inked({corner + QPointF(size.width() - edge, 0), QSizeF(edge, size.height())});
  // A dotted line covers about half of its edge's pixels.
  EXPECT_GT(top, size.width() / 4) << ratio;
  EXPECT_GT(bottom, size.width() / 4);
  EXPECT_GT(left, size.height() / 4);
  EXPECT_GT(right, size.height() / 4);
}

}  // namespace
}  // namespace kw::test
