#pragma once

#include "port/display.h"
#include "port/scaled_view.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kw::test {

// Gives the offscreen platform one screen of the given size, in the screen's own units, and
// device pixel ratio. Called while
// the test program's statics are made, before its Qt application starts; a platform chosen
// from outside other than the plain offscreen one is left alone.
inline bool UseScreen(int width, int height, double ratio) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return false;
  static std::string path = "/tmp/kw_port_screen_" + std::to_string(::getpid()) + ".json";
  if (std::FILE* file = std::fopen(path.c_str(), "w")) {
    std::fprintf(file,
                 "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %d, "
                 "\"height\": %d, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": %g}]}",
                 width, height, ratio);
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

  ScaledView* View(const QWidget& shown) const { return display->ViewOf(shown); }

  // The place in the view where the player points at `at` of `control` in the window's pixels.
  // A dialog opened inside the view lies at its item's place in the window beneath.
  static QPoint Scaled(const ScaledView& view, const QWidget* control, QPoint at) {
    const QWidget* own = control->window();
    QPoint in_window = control->mapTo(own, at);
    if (own != view.Window()) in_window += own->graphicsProxyWidget()->pos().toPoint();
    return view.PictureRect().topLeft() + (QPointF(in_window) * view.Scale()).toPoint();
  }
  static void ClickAt(ScaledView& view, const QWidget* control, QPoint at) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Scaled(view, control, at));
  }
  static void ClickMiddle(ScaledView& view, const QWidget* control) {
    ClickAt(view, control, control->rect().center());
  }

  // What the view shows, in the device's pixels.
  static QImage Grab(ScaledView& view) {
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  std::unique_ptr<Display> display;
  QStringList warnings;
  std::unique_ptr<Form1> window;
};

}  // namespace kw::test
