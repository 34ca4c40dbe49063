#pragma once

#include "port/display/display.h"
#include "port/display/full_screen_host.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kw::test {

// Gives the offscreen platform one screen of the given size, in the screen's own units, device
// pixel ratio and logical dots per inch (192 as a desktop's `Xft.dpi: 192` gives). Called while
// the test program's statics are made, before its Qt application starts; a platform chosen
// from outside other than the plain offscreen one is left alone.
inline bool UseScreen(int width, int height, double ratio, int dpi = 96) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return false;
  static std::string path = "/tmp/kw_port_screen_" + std::to_string(::getpid()) + ".json";
  if (std::FILE* file = std::fopen(path.c_str(), "w")) {
    std::fprintf(file,
                 "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %d, "
                 "\"height\": %d, \"logicalDpi\": %d, \"logicalBaseDpi\": 96, \"dpr\": %g}]}",
                 width, height, dpi, ratio);
    std::fclose(file);
    std::atexit([] { std::remove(path.c_str()); });
  }
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.c_str());
  return true;
}

// A game with the display watching its windows, on the virtual clock; the display's warnings are
// collected.
class DisplayTest : public GameFixture {
 protected:
  ~DisplayTest() override {
    window.reset();
    display.reset();
  }

  Display& MakeDisplay() {
    display = std::make_unique<Display>(store, [this](const QString& text) { warnings << text; });
    return *display;
  }

  // The game window on its first message, which waits for the player.
  Form1& OpenGame(const QStringList& lines = {QStringLiteral("8,1,リコ,時計の町へようこそ。")}) {
    WriteChapterText(0, lines);
    window = std::make_unique<Form1>(game);
    window->show();
    clock.Advance(100);  // the chapter timer opens the chapter and the message is typed
    clock.DoEvents();
    clock.DoEvents();
    return *window;
  }

  // The window on the desktop that shows `control`: its own window, or the black one that holds
  // it in full screen.
  static QWindow* OnScreen(const QWidget* control) { return control->window()->windowHandle(); }
  // How many device pixels one pixel of the window of `control` covers.
  static double Ratio(const QWidget* control) { return OnScreen(control)->devicePixelRatio(); }

  // What the player does, through the window system's window as the desktop delivers it: the
  // toolkit finds the control under the pointer and the one with the focus itself.
  static void ClickAt(const QWidget* control, QPoint at) {
    QTest::mouseClick(OnScreen(control), Qt::LeftButton, {}, control->mapTo(control->window(), at));
  }
  static void ClickMiddle(const QWidget* control) { ClickAt(control, control->rect().center()); }
  static void PointAt(const QWidget* control, QPoint at) {
    QTest::mouseMove(OnScreen(control), control->mapTo(control->window(), at));
  }
  void Press(const QWidget* shown, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(OnScreen(shown), key, modifiers);
    clock.DoEvents();
  }

  // What the window of `control` shows, in device pixels, and where the control lies in it.
  static QImage Grab(const QWidget* control) {
    return control->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QPoint DeviceAt(const QWidget* control, QPoint at) {
    return (QPointF(control->mapTo(control->window(), at)) * Ratio(control)).toPoint();
  }

  std::unique_ptr<Display> display;
  QStringList warnings;
  std::unique_ptr<Form1> window;
};

}  // namespace kw::test
