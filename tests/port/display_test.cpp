#include "port/display_fixture.h"

#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/picture_button.h"
#include "platform/text_draw.h"

#include <QBuffer>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cmath>

namespace kw::test {
namespace {

// The tests of this program run on a screen of 1920 x 1200 at a device pixel ratio of 1, where
// the game window fits at 2 but not at 2.5.
const bool kScreen = UseScreen(1920, 1200, 1);

const QRect kMessageArea(8, 432, 569, 81);  // msg1 in the game window
const QString kMessage = QStringLiteral("時計の町へようこそ。");

// How far `a` is from `b`, on average over the pixels where `b` or `c` has ink.
double InkDifference(const QImage& a, const QImage& b, const QImage& c) {
  double sum = 0;
  int inked = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (qGray(b.pixel(x, y)) > 250 && qGray(c.pixel(x, y)) > 250) continue;
      ++inked;
      sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
  }
  return inked ? sum / inked : 0;
}

// The message as it looks drawn at `factor` times the game's pixels: each character in its own
// cell, 16 pixels apart, in the message font.
QImage MessageAt(double factor, const QFont& font, QSize size) {
  QImage drawn(size, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  painter.scale(factor, factor);
  painter.setFont(font);
  painter.setPen(QColor(64, 64, 64));
  for (int i = 0; i < kMessage.size(); ++i) {
    const QRect cell(QPoint(16 * i, 0), QPoint(560, 80));
    painter.setClipRect(cell);
    painter.drawText(QRect(cell.topLeft(), QSize(4096, 4096)), Qt::AlignLeft | Qt::AlignTop,
                     kMessage.mid(i, 1));
  }
  return drawn;
}

class ZoomTest : public DisplayTest, public ::testing::WithParamInterface<double> {};

TEST_P(ZoomTest, TheMessageIsDrawnAtTheScreensResolutionInItsCells) {
  const double factor = GetParam();
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QString::number(factor));
  MakeDisplay();
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,") + kMessage});
  ScaledView* view = View(game_window);
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->Scale(), factor);
  EXPECT_EQ(view->size(), view->ScaledSize());

  const QRect area(Scaled(*view, &game_window, kMessageArea.topLeft()),
                   QSize(static_cast<int>(kMessageArea.width() * factor),
                         static_cast<int>(kMessageArea.height() * factor)));
  const QImage shown = Grab(*view).copy(area);
  const QImage sharp = MessageAt(factor, game_window.message.msg1_image.font, area.size());
  const QImage enlarged = game_window.message.msg1_image.Image().scaled(
      area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The characters on the screen are those drawn at its resolution, where they were typed, and
  // far from the surface's own pixels enlarged.
  const double from_sharp = InkDifference(shown, sharp, enlarged);
  const double from_enlarged = InkDifference(shown, enlarged, sharp);
  EXPECT_LT(from_sharp, 2);
  EXPECT_GT(from_enlarged, 20);

  if (factor == 2) {
    // Not 2 x 2 blocks: within many a block of the game's pixel grid the ink has an edge.
    int edged_blocks = 0;
    for (int y = 0; y + 1 < shown.height(); y += 2)
      for (int x = 0; x + 1 < shown.width(); x += 2)
        if (std::abs(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x + 1, y))) > 96) ++edged_blocks;
    EXPECT_GT(edged_blocks, 50);
  }
}

TEST_P(ZoomTest, ClicksAtScaledPlacesReachTheSameControls) {
  const double factor = GetParam();
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QString::number(factor));
  MakeDisplay();
  Form1& game_window =
      OpenGame({QStringLiteral("8,1,リコ,一つ目"), QStringLiteral("8,1,リコ,二つ目")});
  ScaledView* view = View(game_window);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(game_window.lbl_Next->isHidden());

  // ▼: the next message.
  ClickMiddle(*view, game_window.lbl_Next);
  clock.DoEvents();
  ASSERT_FALSE(game_window.message.msg1_image.DrawnTexts().empty());
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");

  // The stage: the settings dialog, inside the view over the game window, whose options and OK
  // take clicks at their scaled places.
  bool answered = false;
  clock.SetIdleHook([&] {
    Form2* dialog = FindShown<Form2>();
    if (!dialog || answered) return false;
    answered = true;
    EXPECT_EQ(View(*dialog), nullptr);
    // In the middle of the game window.
    const QPointF place = dialog->graphicsProxyWidget()->pos();
    EXPECT_NEAR(place.x(), (605 - 306) / 2, 1);
    EXPECT_NEAR(place.y(), (521 - 306) / 2, 1);
    ClickAt(*view, dialog->Option1[0], QPoint(8, dialog->Option1[0]->height() / 2));
    EXPECT_TRUE(dialog->Option1[0]->isChecked());
    // While it is open, the game window beneath takes no click.
    ClickMiddle(*view, game_window.lbl_Next);
    ClickMiddle(*view, dialog->Command1);
    return true;
  });
  ClickAt(*view, game_window.main, QPoint(300, 150));
  EXPECT_TRUE(answered);
  EXPECT_EQ(FindShown<Form2>(), nullptr);
  EXPECT_EQ(game.settings.msg_Speed, 0);
  EXPECT_EQ(Stored(QStringLiteral("Message_speed")), "0");
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");
}

INSTANTIATE_TEST_SUITE_P(Factors, ZoomTest, ::testing::Values(2.0, 1.5));

TEST_F(DisplayTest, TitleButtonsAnswerThePointerAtScaledPlaces) {
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QStringLiteral("2"));
  MakeDisplay();
  WriteChapterText(0, {QStringLiteral("8,1,リコ,こんにちは")});
  Form0 title(game);
  title.EndProgram = [] {};
  title.show();
  clock.DoEvents();
  ScaledView* view = View(title);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->size(), QSize(612, 612));
  EXPECT_EQ(view->geometry().center(),
            QGuiApplication::primaryScreen()->availableGeometry().center());

  QTest::mouseMove(view->viewport(), Scaled(*view, title.pic_new[0], {31, 11}));
  clock.DoEvents();
  EXPECT_TRUE(title.pic_new[1]->isVisible());

  // NEW GAME opens the game window at the same zoom; it is closed once it waits.
  double game_scale = 0;
  clock.SetIdleHook([&] {
    Form1* opened = FindShown<Form1>();
    if (!opened || opened->lbl_Next->isHidden()) return false;
    if (ScaledView* game_view = View(*opened)) game_scale = game_view->Scale();
    opened->close();
    return true;
  });
  ClickMiddle(*view, title.pic_new[1]);
  EXPECT_EQ(game_scale, 2);
}

TEST_F(DisplayTest, TheZoomKeysStepFromOneToWhatFitsAndTheGameKeysKeepTheirMeaning) {
  MakeDisplay();
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二"),
                                 QStringLiteral("8,1,リコ,三")});
  // The screen's own ratio is 1: the window shows itself.
  EXPECT_EQ(View(game_window), nullptr);
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = View(game_window) ? static_cast<QWidget*>(View(game_window)) : &game_window;
    QTest::keyClick(target, key, modifiers);
    clock.DoEvents();
  };
  const auto scale = [&] { return View(game_window) ? View(game_window)->Scale() : 1.0; };
  press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(scale(), 1.5);
  press(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(scale(), 2);
  press(Qt::Key_Plus, Qt::ControlModifier);  // 2.5 does not fit
  EXPECT_EQ(scale(), 2);
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("Zoom"), {}), "2");

  // Enter on the enlarged window still shows the next message.
  press(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");

  press(Qt::Key_Minus, Qt::ControlModifier);
  press(Qt::Key_Minus, Qt::ControlModifier);
  press(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(View(game_window), nullptr);
  EXPECT_TRUE(game_window.isVisible());
  press(Qt::Key_Space, Qt::NoModifier);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "三");

  press(Qt::Key_Plus, Qt::ControlModifier);
  press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(View(game_window), nullptr);
  EXPECT_EQ(display->ChosenZoom(), std::nullopt);
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("Zoom"), {}), "auto");
  // The game's own settings are untouched.
  for (const QString& write : store.Writes())
    EXPECT_TRUE(write.startsWith("display/")) << write.toStdString();
}

TEST_F(DisplayTest, FullScreenCentresThePictureOnBlackAndDialogsOpenOverIt) {
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QStringLiteral("1.5"));
  MakeDisplay();
  Form1& game_window = OpenGame();
  ScaledView* view = View(game_window);
  ASSERT_NE(view, nullptr);
  const QRect windowed = view->geometry();

  QTest::keyClick(view, Qt::Key_F11);
  clock.DoEvents();
  clock.DoEvents();
  ASSERT_EQ(View(game_window), view);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(view->geometry(), screen);
  const double factor = 1200.0 / 521;  // the height decides
  EXPECT_DOUBLE_EQ(view->Scale(), factor);
  const QRect picture = view->PictureRect();
  EXPECT_NEAR(picture.left(), (1920 - 605 * factor) / 2, 1);
  EXPECT_NEAR(picture.width(), 605 * factor, 1);
  EXPECT_EQ(picture.top(), 0);
  const QImage shown = Grab(*view);
  EXPECT_EQ(shown.pixel(picture.left() / 2, 600), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel((picture.right() + 1920) / 2, 600), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(picture.left() + 100, picture.top() + 1000), qRgb(255, 255, 255));
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("FullScreen"), {}), "1");

  // The settings dialog opens over it, in the middle, at the same factor.
  bool seen = false;
  clock.SetIdleHook([&] {
    Form2* dialog = FindShown<Form2>();
    if (!dialog || seen) return false;
    seen = true;
    const QPoint middle = Scaled(*view, dialog, dialog->rect().center());
    EXPECT_NEAR(middle.x(), 960, 2 * factor);
    EXPECT_NEAR(middle.y(), 600, 2 * factor);
    ClickMiddle(*view, dialog->Command1);
    return true;
  });
  ClickAt(*view, game_window.main, QPoint(300, 150));
  EXPECT_TRUE(seen);

  // Leaving full screen puts the window back where it was.
  QTest::keyClick(view, Qt::Key_F11);
  clock.DoEvents();
  clock.DoEvents();
  ASSERT_EQ(View(game_window), view);
  EXPECT_DOUBLE_EQ(view->Scale(), 1.5);
  EXPECT_EQ(view->geometry(), windowed);
}

TEST_F(DisplayTest, TheNameStripLiesWhereItLiesUnscaledAndTakesTypingThroughTheView) {
  const QStringList chapter = {QStringLiteral("C,"), QStringLiteral("8,1,＠,ただいま")};
  // Unscaled first, before the display watches the windows.
  QPoint unscaled;
  clock.SetIdleHook([&] {
    Form3* strip = FindShown<Form3>();
    if (!strip) return false;
    unscaled = strip->pos();
    QTest::mouseClick(strip->Command2, Qt::LeftButton);
    return true;
  });
  OpenGame(chapter);
  window.reset();

  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QStringLiteral("2"));
  MakeDisplay();
  QPoint scaled;
  clock.SetIdleHook([&] {
    Form3* strip = FindShown<Form3>();
    if (!strip || !window) return false;
    ScaledView* view = View(*window);
    scaled = strip->pos();
    ClickMiddle(*view, strip->Text1);
    strip->Text1->clear();
    QTest::keyClicks(view, QStringLiteral("Pino"));
    ClickMiddle(*view, strip->Command2);
    return true;
  });
  OpenGame(chapter);
  EXPECT_EQ(scaled, unscaled);
  EXPECT_EQ(game.settings.chara_Name, "Pino");
}

TEST_F(DisplayTest, StoredChoicesAreReadBackAndABadOneFallsBackWithOneWarning) {
  struct Case {
    const char* zoom;
    const char* full;
    std::optional<double> chosen;
    bool full_screen;
    int warnings;
  };
  for (const Case& c : {
           Case{nullptr, nullptr, std::nullopt, false, 0},
           Case{"2", "1", 2, true, 0},
           Case{"auto", "0", std::nullopt, false, 0},
           Case{"huge", "0", std::nullopt, false, 1},
           Case{"0.25", "yes", std::nullopt, false, 2},
       }) {
    if (c.zoom) store.Write(kStoreApp, Display::kSection, "Zoom", QString::fromLatin1(c.zoom));
    if (c.full)
      store.Write(kStoreApp, Display::kSection, "FullScreen", QString::fromLatin1(c.full));
    warnings.clear();
    MakeDisplay();
    EXPECT_EQ(display->ChosenZoom(), c.chosen) << c.zoom;
    EXPECT_EQ(display->FullScreen(), c.full_screen) << c.full;
    EXPECT_EQ(warnings.size(), c.warnings) << c.zoom << " " << c.full;
    for (const QString& warning : warnings)
      EXPECT_TRUE(warning.contains("[display]")) << warning.toStdString();
    display.reset();
  }
}

TEST_F(DisplayTest, TheStageShowsItsPictureScaled) {
  QImage sky(600, 400, QImage::Format_RGB32);
  sky.fill(qRgb(40, 120, 200));
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  sky.save(&buffer, "BMP");
  WriteData(QStringLiteral("img/back01"), bmp);
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QStringLiteral("2"));
  MakeDisplay();
  Form1& game_window = OpenGame({QStringLiteral("3,1"), QStringLiteral("8,1,A,x")});
  ScaledView* view = View(game_window);
  ASSERT_NE(view, nullptr);
  // The middle of the stage, drawn by the raster calls rather than as text.
  const QRgb shown = Grab(*view).pixel(Scaled(*view, game_window.main, QPoint(300, 200)));
  EXPECT_EQ(shown, qRgb(40, 120, 200));
}

TEST_F(DisplayTest, AtZoomOneTheWindowShowsItselfPixelForPixel) {
  MakeDisplay();
  Form1& game_window = OpenGame();
  EXPECT_EQ(View(game_window), nullptr);
  EXPECT_EQ(game_window.msg1->grab().toImage().convertToFormat(QImage::Format_RGB32),
            game_window.message.msg1_image.Image());
}

}  // namespace
}  // namespace kw::test
