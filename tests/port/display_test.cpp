#include "port/display_fixture.h"

#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/picture_button.h"
#include "platform/gdi/text_draw.h"
#include "platform/widgets/widgets.h"
#include "port/comforts/comforts.h"
#include "port/saves/resume.h"
#include "settings/play_settings.h"
#include "support/layout.h"
#include "support/picture_file.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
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

class ZoomTest : public DisplayTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QString::number(GetParam()));
    MakeDisplay();
  }
};

TEST_P(ZoomTest, TheWindowIsDrawnAtTheZoomWithTheMessageSharpInItsCells) {
  const double factor = GetParam();
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,") + kMessage});
  // The game window keeps its own size and coordinates; the desktop's window is enlarged.
  EXPECT_EQ(game_window.size(), QSize(605, 521));
  EXPECT_DOUBLE_EQ(Ratio(&game_window), factor);
  const QImage whole = Grab(&game_window);
  EXPECT_EQ(whole.size(), QSize(qRound(605 * factor), qRound(521 * factor)));

  const QRect area(DeviceAt(&game_window, kMessageArea.topLeft()),
                   QSize(static_cast<int>(kMessageArea.width() * factor),
                         static_cast<int>(kMessageArea.height() * factor)));
  const QImage shown = whole.copy(area);
  const QImage sharp = MessageAt(factor, game_window.message.msg1_image.font, area.size());
  const QImage enlarged = game_window.message.msg1_image.Image().scaled(
      area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The characters on the screen are those drawn at its resolution, where they were typed, and
  // far from the surface's own pixels enlarged.
  EXPECT_LT(InkDifference(shown, sharp, enlarged), 2);
  EXPECT_GT(InkDifference(shown, enlarged, sharp), 20);
}

TEST_P(ZoomTest, KeysAndClicksThroughTheWindowReachTheGameAndItsDialog) {
  Form1& game_window =
      OpenGame({QStringLiteral("8,1,リコ,一つ目"), QStringLiteral("8,1,リコ,二つ目"),
                QStringLiteral("8,1,リコ,三つ目"), QStringLiteral("8,1,リコ,四つ目")});
  const auto shown_first = [&] { return game_window.message.msg1_image.DrawnTexts().front().text; };
  ASSERT_FALSE(game_window.lbl_Next->isHidden());

  // ▼ by the pointer, then Enter: each shows the next message.
  ClickMiddle(game_window.lbl_Next);
  clock.DoEvents();
  EXPECT_EQ(shown_first(), "二");
  Press(&game_window, Qt::Key_Return);
  EXPECT_EQ(shown_first(), "三");

  // The stage opens the settings dialog: a window of its own over the game window, at the same
  // zoom, whose options and keys work as they do at zoom 1. Tab reaches OK, Enter presses it.
  bool answered = false;
  clock.SetIdleHook([&] {
    Form2* dialog = FindShown<Form2>();
    if (!dialog || answered) return false;
    answered = true;
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowHandle()->transientParent(), game_window.windowHandle());
    EXPECT_DOUBLE_EQ(Ratio(dialog), GetParam());
    EXPECT_NEAR(dialog->geometry().center().x(), game_window.geometry().center().x(), 1);
    EXPECT_NEAR(dialog->geometry().center().y(), game_window.geometry().center().y(), 1);
    ClickAt(dialog->Option1[0], QPoint(8, dialog->Option1[0]->height() / 2));
    EXPECT_TRUE(dialog->Option1[0]->isChecked());
    // While it is open, the game window beneath takes no click.
    ClickMiddle(game_window.lbl_Next);
    Press(dialog, Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget(), dialog->Command1);
    Press(dialog, Qt::Key_Return);
    return true;
  });
  ClickAt(game_window.main, QPoint(300, 150));
  EXPECT_TRUE(answered);
  EXPECT_EQ(FindShown<Form2>(), nullptr);
  EXPECT_EQ(Stored(QStringLiteral("Message_speed")), "0");
  EXPECT_EQ(shown_first(), "三");
  // Once it has closed, the keys reach the game window again.
  Press(&game_window, Qt::Key_Space);
  EXPECT_EQ(shown_first(), "四");
}

TEST_P(ZoomTest, TheNewGameQuestionIsAWholeBoxOverTheTitle) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("2"));
  WriteChapterText(0, {QStringLiteral("8,1,リコ,こんにちは")});
  Comforts comforts(game);
  game.port = &comforts;
  Form0 title(game);
  title.EndProgram = [] {};
  title.show();
  clock.DoEvents();
  bool asked = false;
  clock.SetIdleHook([&] {
    auto* box = FindShown<QMessageBox>();
    if (!box || asked) return false;
    asked = true;
    EXPECT_TRUE(box->isWindow());
    EXPECT_EQ(box->windowHandle()->transientParent(), title.windowHandle());
    EXPECT_DOUBLE_EQ(Ratio(box), GetParam());
    EXPECT_NEAR(box->geometry().center().x(), title.geometry().center().x(), 1);
    // Every caption's ink lies inside its control, and every control inside the box.
    for (QWidget* control : box->findChildren<QWidget*>()) {
      if (!control->isVisible()) continue;
      EXPECT_TRUE(CaptionFits(*control)) << control->metaObject()->className();
      EXPECT_TRUE(box->rect().contains(QRect(control->mapTo(box, QPoint()), control->size())))
          << control->metaObject()->className();
    }
    Press(box, Qt::Key_Escape);  // いいえ: the title stays as it was
    return true;
  });
  ClickMiddle(title.pic_new[0]);
  EXPECT_TRUE(asked);
  EXPECT_EQ(FindShown<Form1>(), nullptr);
}

TEST_P(ZoomTest, EnterAnswersTheResumeQuestionAndThenAdvancesTheReplayedChapter) {
  Comforts comforts(game);
  game.port = &comforts;
  WriteChapterText(
      1, {QStringLiteral("8,1,A,一"), QStringLiteral("8,1,B,二"), QStringLiteral("8,1,C,三")});
  const auto replay = [&] {
    Store(QStringLiteral("Chapter_no"), QStringLiteral("3"));
    LoadSettings(game.settings, store);
    game.settings.replay_Mode = 1;
    game.settings.play_Chapter = 1;
    window = std::make_unique<Form1>(game);
    window->show();
    clock.Advance(100);
    clock.DoEvents();
  };
  replay();
  Press(window.get(), Qt::Key_Return);  // B waits; closing keeps its place
  ASSERT_EQ(window->msg0->text(), "B");
  window.reset();

  bool asked = false;
  clock.SetIdleHook([&] {
    auto* box = FindShown<QMessageBox>();
    if (!box || asked) return false;
    asked = true;
    EXPECT_DOUBLE_EQ(Ratio(box), GetParam());
    Press(box, Qt::Key_Return);  // はい: on from the kept place
    return true;
  });
  replay();
  EXPECT_TRUE(asked);
  EXPECT_EQ(window->msg0->text(), "B");
  Press(window.get(), Qt::Key_Return);
  EXPECT_EQ(window->msg0->text(), "C");
}

INSTANTIATE_TEST_SUITE_P(Factors, ZoomTest, ::testing::Values(2.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& zoom) {
                           return zoom.param == 2 ? std::string("Zoom2") : std::string("Zoom1_5");
                         });

TEST_F(DisplayTest, ATitleZoomedAfterItWasShownTakesThePointerAndTheGameTheKeys) {
  MakeDisplay();
  WriteChapterText(0, {QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二")});
  Form0 title(game);
  title.EndProgram = [] {};
  title.show();
  clock.DoEvents();
  const QPoint middle = title.geometry().center();
  Press(&title, Qt::Key_Plus, Qt::ControlModifier);
  Press(&title, Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_DOUBLE_EQ(Ratio(&title), 1.5);
  EXPECT_EQ(title.size(), QSize(306, 306));
  // It stays where it was on the screen.
  EXPECT_NEAR(title.geometry().center().x() * 1.5, middle.x(), 2);
  EXPECT_NEAR(title.geometry().center().y() * 1.5, middle.y(), 2);

  PointAt(title.pic_new[0], {31, 11});
  clock.DoEvents();
  EXPECT_TRUE(title.pic_new[1]->isVisible());

  // NEW GAME by the pointer opens the game window at the same zoom; Enter then shows the next
  // message.
  QString after_enter;
  clock.SetIdleHook([&] {
    Form1* opened = FindShown<Form1>();
    if (!opened || opened->lbl_Next->isHidden()) return false;
    EXPECT_DOUBLE_EQ(Ratio(opened), 1.5);
    if (after_enter.isEmpty()) {
      QTest::keyClick(OnScreen(opened), Qt::Key_Return);
      after_enter = opened->message.msg1_image.DrawnTexts().front().text;
      if (after_enter.isEmpty()) after_enter = QStringLiteral("?");
      return true;
    }
    opened->close();
    return true;
  });
  ClickMiddle(title.pic_new[1]);
  EXPECT_EQ(after_enter, "二");
}

TEST_F(DisplayTest, TheZoomKeysStepFromOneToWhatFitsAndTheGameKeysKeepTheirMeaning) {
  MakeDisplay();
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二"),
                                 QStringLiteral("8,1,リコ,三")});
  // The screen's own ratio is 1.
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  Press(&game_window, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.25);
  Press(&game_window, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  for (int i = 0; i < 3; ++i) Press(&game_window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 2.25);
  Press(&game_window, Qt::Key_Plus, Qt::ControlModifier);  // 2.5 does not fit
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 2.25);
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("Zoom"), {}), "2.25");

  // Enter on the enlarged window still shows the next message.
  Press(&game_window, Qt::Key_Return);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");

  for (int i = 0; i < 6; ++i) Press(&game_window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_TRUE(game_window.isVisible());
  Press(&game_window, Qt::Key_Space);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "三");

  Press(&game_window, Qt::Key_Plus, Qt::ControlModifier);
  Press(&game_window, Qt::Key_0, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_EQ(display->ChosenZoom(), std::nullopt);
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("Zoom"), {}), "auto");
  // A held key steps once, not once for each press the keyboard repeats.
  for (bool repeated : {false, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier, QString(), repeated);
    QApplication::sendEvent(OnScreen(&game_window), &press);
    clock.DoEvents();
  }
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.25);
  // The game's own settings are untouched.
  for (const QString& write : store.Writes())
    EXPECT_TRUE(write.startsWith("display/")) << write.toStdString();
}

TEST_F(DisplayTest, FullScreenCentresTheWindowOnBlackAndGivesItBackWhereItWas) {
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QStringLiteral("1.5"));
  MakeDisplay();
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二"),
                                 QStringLiteral("8,1,リコ,三")});
  const QRect windowed = game_window.geometry();

  Press(&game_window, Qt::Key_F11);
  clock.DoEvents();
  FullScreenHost* host = display->HostOf(game_window);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(game_window.window(), host);
  const double factor = 1200.0 / 521;  // the height decides
  EXPECT_NEAR(Ratio(&game_window), factor, 1e-9);
  EXPECT_NEAR(host->width() * factor, 1920, factor);
  EXPECT_NEAR(host->height() * factor, 1200, factor);
  EXPECT_EQ(game_window.size(), QSize(605, 521));
  EXPECT_NEAR(game_window.x(), (1920 / factor - 605) / 2, 1);
  EXPECT_EQ(game_window.y(), 0);
  const QImage shown = Grab(&game_window);
  const int left = DeviceAt(&game_window, QPoint()).x();
  EXPECT_EQ(shown.pixel(left / 2, 600), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(1919 - left / 2, 600), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(DeviceAt(&game_window, QPoint(100, 500))), qRgb(255, 255, 255));
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("FullScreen"), {}), "1");

  // The keys reach the game as ever.
  Press(&game_window, Qt::Key_Return);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");
  // The zoom keys have no say in full screen: neither the factor nor the windowed zoom moves.
  Press(&game_window, Qt::Key_Plus, Qt::ControlModifier);
  clock.DoEvents();
  EXPECT_NEAR(Ratio(&game_window), factor, 1e-9);
  EXPECT_EQ(store.Read(kStoreApp, Display::kSection, QStringLiteral("Zoom"), {}), "1.5");

  // The settings dialog opens over it, in the middle of the screen, at the same factor.
  bool seen = false;
  clock.SetIdleHook([&] {
    Form2* dialog = FindShown<Form2>();
    if (!dialog || seen) return false;
    seen = true;
    EXPECT_NEAR(Ratio(dialog), factor, 1e-9);
    EXPECT_NEAR(dialog->geometry().center().x() * factor, 960, 2 * factor);
    EXPECT_NEAR(dialog->geometry().center().y() * factor, 600, 2 * factor);
    // F11 waits until the dialog has closed.
    Press(dialog, Qt::Key_F11);
    EXPECT_EQ(display->HostOf(game_window), host);
    ClickMiddle(dialog->Command1);
    return true;
  });
  ClickAt(game_window.main, QPoint(300, 150));
  EXPECT_TRUE(seen);
  clock.DoEvents();

  // Leaving full screen puts the window back where it was, at its zoom, with the keys.
  EXPECT_EQ(display->HostOf(game_window), nullptr);
  EXPECT_TRUE(game_window.isWindow());
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.5);
  EXPECT_EQ(game_window.geometry(), windowed);
  Press(&game_window, Qt::Key_Return);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "三");
}

TEST_F(DisplayTest, OneBlackWindowHoldsTheTitleAndTheGameAndThreeF11sLeaveThemWindowed) {
  MakeDisplay();
  WriteChapterText(0, {QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二"),
                       QStringLiteral("8,1,リコ,三")});
  Form0 title(game);
  title.EndProgram = [] {};
  title.show();
  clock.DoEvents();
  Press(&title, Qt::Key_F11);
  clock.DoEvents();
  FullScreenHost* host = display->HostOf(title);
  ASSERT_NE(host, nullptr);

  QStringList seen;
  clock.SetIdleHook([&] {
    Form1* opened = FindShown<Form1>();
    if (!opened || opened->lbl_Next->isHidden() || !seen.isEmpty()) return false;
    // The game window opens in the same black window, on top, with the keyboard.
    EXPECT_EQ(display->HostOf(*opened), host);
    EXPECT_EQ(host->Held(), (std::vector<QWidget*>{&title, opened}));
    Press(opened, Qt::Key_Return);
    seen << opened->message.msg1_image.DrawnTexts().front().text;
    for (int i = 0; i < 3; ++i) {
      Press(opened, Qt::Key_F11);
      clock.DoEvents();
    }
    // Windowed again: each window is its own, the game window modal over the title.
    EXPECT_EQ(display->HostOf(*opened), nullptr);
    EXPECT_EQ(display->HostOf(title), nullptr);
    EXPECT_TRUE(opened->isWindow());
    EXPECT_TRUE(title.isWindow());
    EXPECT_TRUE(title.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), opened);
    Press(opened, Qt::Key_Space);
    seen << opened->message.msg1_image.DrawnTexts().front().text;
    opened->close();
    return true;
  });
  ClickMiddle(title.pic_new[0]);
  EXPECT_EQ(seen, (QStringList{"二", "三"}));
  EXPECT_FALSE(display->FullScreen());
}

TEST_F(DisplayTest, TheNameStripLiesWhereItLiesUnscaledAndTakesTypingAtEachZoom) {
  const QStringList chapter = {QStringLiteral("C,"), QStringLiteral("8,1,＠,ただいま")};
  std::optional<QPoint> unscaled;
  for (const char* zoom : {"1", "1.5", "2"}) {
    SCOPED_TRACE(zoom);
    store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QString::fromLatin1(zoom));
    MakeDisplay();
    // The program's port, through which the name strip learns the frame of the zoomed window.
    Comforts comforts(game);
    comforts.SetDisplay(display.get());
    game.port = &comforts;
    QPoint place;
    clock.SetIdleHook([&] {
      Form3* strip = FindShown<Form3>();
      if (!strip || !window) return false;
      place = strip->pos();
      ClickMiddle(strip->Text1);
      strip->Text1->clear();
      for (const char c : {'P', 'i', 'n', 'o'}) QTest::keyClick(OnScreen(strip), c);
      ClickMiddle(strip->Command2);
      return true;
    });
    OpenGame(chapter);
    if (!unscaled) unscaled = place;
    EXPECT_EQ(place, *unscaled);
    EXPECT_EQ(game.settings.chara_Name, "Pino");
    game.settings.chara_Name.clear();
    window.reset();
    game.port = nullptr;
    display.reset();
    // Each zoom plays the chapter anew, not from the place the one before kept.
    DropKeptPlace(store);
  }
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

TEST_F(DisplayTest, ABadChoiceIsQuotedShortenedInItsWarning) {
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"),
              QString(900 * 1024, u'9') + QStringLiteral("\x1b[2J"));
  MakeDisplay();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_LT(warnings.front().size(), 1000);
  EXPECT_FALSE(warnings.front().contains(QChar(0x1b)));
}

TEST_F(DisplayTest, TheStageShowsItsPictureScaled) {
  WriteData(QStringLiteral("img/back01"), PlainBmp({600, 400}, qRgb(40, 120, 200)));
  store.Write(kStoreApp, Display::kSection, QStringLiteral("Zoom"), QStringLiteral("2"));
  MakeDisplay();
  Form1& game_window = OpenGame({QStringLiteral("3,1"), QStringLiteral("8,1,A,x")});
  // The middle of the stage, drawn by the raster calls rather than as text.
  const QRgb shown = Grab(&game_window).pixel(DeviceAt(game_window.main, QPoint(300, 200)));
  EXPECT_EQ(shown, qRgb(40, 120, 200));
}

TEST_F(DisplayTest, AtZoomOneTheWindowShowsItselfPixelForPixel) {
  MakeDisplay();
  Form1& game_window = OpenGame();
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1);
  EXPECT_EQ(game_window.msg1->grab().toImage().convertToFormat(QImage::Format_RGB32),
            game_window.message.msg1_image.Image());
}

}  // namespace
}  // namespace kw::test
