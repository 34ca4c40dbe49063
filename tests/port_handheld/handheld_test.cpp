#include "menus/form0.h"
#include "menus/form2.h"
#include "port/display_fixture.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace kw::test {
namespace {

// A handheld's screen: 1280 x 800 at a device pixel ratio of 1, as a Steam Deck's desktop has it.
const bool kScreen = UseScreen(1280, 800, 1);

// The smallest text a player reads in `window`, in pixels of the screen: every shown label's and
// button's font at the window's zoom.
double SmallestText(const QWidget& window) {
  double smallest = 1e9;
  const double ratio = window.window()->windowHandle()->devicePixelRatio();
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible()) continue;
    const auto* label = qobject_cast<const QLabel*>(control);
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const bool text = (label && !label->text().isEmpty()) || (button && !button->text().isEmpty());
    if (text) smallest = std::min(smallest, QFontInfo(control->font()).pixelSize() * ratio);
  }
  return smallest;
}

class Handheld : public DisplayTest {
 protected:
  // The smallest text of the settings dialog, opened by a click on the stage.
  double DialogText(Form1& game_window) {
    double text = 0;
    clock.SetIdleHook([&] {
      Form2* dialog = FindShown<Form2>();
      if (!dialog || text > 0) return false;
      text = SmallestText(*dialog);
      dialog->Command1_Click();
      return true;
    });
    ClickAt(game_window.main, QPoint(300, 150));
    clock.SetIdleHook({});
    return text;
  }
};

// On a handheld's screen the game window opens at the largest zoom at which it fits with its
// frame, full screen keeps its proportions, and no text a player reads is under 12 pixels high
// on the screen.
TEST_F(Handheld, OnAHandheldsScreenTheGameFitsKeepsItsProportionsAndReadsLargeEnough) {
  MakeDisplay();
  Form1& game_window = OpenGame();
  QScreen& screen = *QGuiApplication::primaryScreen();
  // 1.5 would be 782 pixels high before the frame: the largest step that fits is 1.
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_TRUE(screen.availableGeometry().contains(game_window.frameGeometry()));
  EXPECT_GE(SmallestText(game_window), 12);
  EXPECT_GE(DialogText(game_window), 12);

  Form0 title(game);
  title.show();
  clock.DoEvents();
  EXPECT_GE(SmallestText(title), 12);
  title.hide();

  Press(&game_window, Qt::Key_F11);
  clock.DoEvents();
  // The height decides: 800 / 521, the same factor across and down.
  const double factor = 800.0 / 521;
  EXPECT_NEAR(Ratio(&game_window), factor, 1e-9);
  EXPECT_EQ(game_window.size(), QSize(605, 521));
  EXPECT_NEAR(game_window.x(), (1280 / factor - 605) / 2, 1);
  EXPECT_GE(SmallestText(game_window), 12);

  EXPECT_GE(DialogText(game_window), 12);
}

}  // namespace
}  // namespace kw::test
