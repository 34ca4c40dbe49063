/*
 * Tables of worked cases check the zoom arithmetic on plain numbers, with no window opened. The
 * screen less the window's frame gives the factor that fits, which caps both the zoom shown and
 * each step up. Full screen takes the exact factor instead of a quarter step. The last table
 * covers the setting's text, where automatic means no chosen factor.
 */
#include "port/display/zoom.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(Zoom, TheLargestWindowFitsTheScreenWithItsFrame) {
  struct Case {
    QSizeF available;
    QMarginsF frame;
    double wanted;
    double shown;
  };
  for (const Case& c : {
           // The screen's ratio when the game window fits at it.
           Case{{1920, 1200}, {}, 1, 1},
           Case{{2560, 1600}, {8, 80, 8, 8}, 2, 2},
           Case{{2560, 1600}, {}, 1.25, 1.25},
           // 1210 x 1042 and a title bar do not fit 1280 x 1024: the largest step that does.
           Case{{1280, 1024}, {2, 60, 2, 2}, 2, 1.75},
           Case{{1920, 1080}, {4, 40, 4, 4}, 2, 1.75},
           // A handheld's screen at double density: 1.45 fits.
           Case{{1280, 800}, {4, 40, 4, 4}, 2, 1.25},
           Case{{1280, 800}, {4, 40, 4, 4}, 1, 1},
           Case{{3840, 2160}, {}, 10, 4},
           // Larger than the screen even at 1: the factor that fits.
           Case{{800, 480}, {0, 20, 0, 0}, 1, 460.0 / 521},
           Case{{500, 600}, {}, 2, 500.0 / 605},
       }) {
    // The tighter side sets the limit: on 1280 x 800 with the 4, 40, 4, 4 frame, 756 / 521 is
    // about 1.45 and 1272 / 605 about 2.10, so a wanted 2 comes down to 1.25.
    const double fitting = FittingZoom(c.available, kLargestWindow, c.frame);
    EXPECT_DOUBLE_EQ(FitZoom(c.wanted, fitting), c.shown)
        << c.available.width() << "x" << c.available.height() << " wanted " << c.wanted;
    // The tolerance is for rounding: 500 / 605 multiplied by 605 again may land a hair over 500.
    EXPECT_LE(
        kLargestWindow.width() * FitZoom(c.wanted, fitting) + c.frame.left() + c.frame.right(),
        c.available.width() + 1e-9);
  }
}

TEST(Zoom, StepsOfAQuarterFromOneToWhatFits) {
  struct Case {
    double zoom;
    double fitting;
    std::optional<double> in;
    std::optional<double> out;
  };
  for (const Case& c : {
           Case{1, 3, 1.25, std::nullopt},
           Case{1.5, 3, 1.75, 1.25},
           Case{2.75, 3, 3, 2.5},
           Case{3, 3, std::nullopt, 2.75},
           Case{1.1, 3, 1.25, 1},  // a screen ratio between the steps
           Case{1.88, 1.88, std::nullopt, 1.75},
           Case{1.45, 1.45, std::nullopt, 1.25},
           Case{1, 1.2, std::nullopt, std::nullopt},
           Case{0.8, 0.8, std::nullopt, std::nullopt},
       }) {
    // A step up may equal the fitting factor but not pass it: 2.75 goes to 3 at a limit of 3,
    // while 1 has no step at 1.2, since 1.25 is too large.
    EXPECT_EQ(ZoomedIn(c.zoom, c.fitting), c.in) << c.zoom;
    EXPECT_EQ(ZoomedOut(c.zoom), c.out) << c.zoom;
  }
}

TEST(Zoom, FullScreenKeepsTheProportionsAndCentresThePicture) {
  struct Case {
    QSizeF screen;
    QSize window;
    double factor;
    QRectF picture;
  };
  const double tall = 1024.0 / 521;
  const double title = 1080.0 / 306;
  for (const Case& c : {
           Case{{1280, 1024}, {605, 521}, tall, {(1280 - 605 * tall) / 2, 0, 605 * tall, 1024}},
           Case{{1920, 1080}, {306, 306}, title, {(1920 - 1080) / 2.0, 0, 1080, 1080}},
           Case{{1210, 2000}, {605, 521}, 2, {0, (2000 - 1042) / 2.0, 1210, 1042}},
       }) {
    // Height decides on 1280 x 1024, as 1024 / 521 is less than 1280 / 605; the width left over,
    // about 91, is split evenly between left and right.
    const FullScreenPlace place = PlaceOnFullScreen(c.screen, c.window);
    EXPECT_DOUBLE_EQ(place.factor, c.factor);
    EXPECT_EQ(place.picture, c.picture);
  }
}

TEST(Zoom, StoredText) {
  struct Case {
    const char* text;
    // Tells automatic from rejected text, since both leave `chosen` empty.
    bool valid;
    std::optional<double> chosen;
  };
  for (const Case& c : {
           Case{"auto", true, std::nullopt},
           Case{" AUTO ", true, std::nullopt},
           Case{"2", true, 2},
           Case{"1.5", true, 1.5},
           Case{"1", true, 1},
           Case{"8", true, 8},  // an 8K screen
           Case{"65", false, std::nullopt},
           Case{"", false, std::nullopt},
           Case{"big", false, std::nullopt},
           Case{"0.5", false, std::nullopt},
           Case{"-2", false, std::nullopt},
           Case{"nan", false, std::nullopt},
           Case{"inf", false, std::nullopt},
           Case{"2x", false, std::nullopt},
       }) {
    const StoredZoom zoom = ParseZoom(QString::fromLatin1(c.text));
    EXPECT_EQ(zoom.valid, c.valid) << c.text;
    EXPECT_EQ(zoom.chosen, c.chosen) << c.text;
  }
  // A choice written out must read back as the same choice, automatic included.
  for (const std::optional<double> chosen : {std::optional<double>(), std::optional(1.5)})
    EXPECT_EQ(ParseZoom(ZoomText(chosen)).chosen, chosen);
}

}  // namespace
}  // namespace kw
