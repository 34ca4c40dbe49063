// Whether each character of a message reaches the screen before its pause begins, at zoom 1 and
// at zoom 2: a child process per zoom types a message into a shown game window and, as each
// character's cell is brought to the screen, reads that cell back from the X server. The figures
// are the share of characters found there before their pause, and the time from the start of
// the message to its first character on the screen, at zoom 2 against zoom 1. Run it on an X
// server whose screen holds the game window at zoom 2 (1280 x 1024 or larger).
#include "bench/bench_support.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const QString kPayload = QStringLiteral("1,リコ,時計の町へようこそ。,今日は星祭りの二日前です。");

bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

int Child(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  kw::HeadlessGame headless{kw::DataFolder(dir.path())};
  kw::ResetSettings(headless.game.settings);
  headless.game.settings.msg_Speed = kw::kSpeedFast;
  kw::Form1 window(headless.game);
  window.show();
  window.tm_Start.SetEnabled(false);
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    app.processEvents(QEventLoop::WaitForMoreEvents);
  app.processEvents();

  int characters = 0, on_screen = 0;
  double start = 0, first_ms = -1;
  kw::PictureBox& box = *window.msg1;
  // As the box itself brings a changed cell to the screen, then the cell read back from the X
  // server, before the typewriter's pause.
  window.message.msg1_image.SetAreaRefreshHandler([&](const QRect& changed) {
    const QRect cell = changed.translated(box.contentsRect().topLeft()) & box.contentsRect();
    box.repaint(cell);
    const QPoint at = box.mapTo(&window, cell.topLeft());
    const QImage seen =
        window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), cell.width(), cell.height())
            .toImage();
    ++characters;
    if (HasInk(seen)) {
      ++on_screen;
      if (first_ms < 0) first_ms = NowMs() - start;
    }
  });
  start = NowMs();
  window.ShowMessage(kPayload);
  std::printf("%f %f\n", characters ? static_cast<double>(on_screen) / characters : 0.0, first_ms);
  return 0;
}

std::pair<double, double> RunChild(const char* scale) {
  const ChildOutput child = RunSelf({"--child"}, {std::string("QT_SCALE_FACTOR=") + scale});
  double share = 0, first = 0;
  if (!child.ok || std::sscanf(child.text.c_str(), "%lf %lf", &share, &first) != 2) std::abort();
  return {share, first};
}

void BM_CharactersOnTheScreenBeforeTheirPause(benchmark::State& state) {
  std::pair<double, double> zoom1, zoom2;
  for (auto _ : state) {
    zoom1 = RunChild("1");
    zoom2 = RunChild("2");
  }
  state.counters["zoom1_on_screen"] = zoom1.first;
  state.counters["zoom2_on_screen"] = zoom2.first;
  state.counters["zoom1_first_ms"] = zoom1.second;
  state.counters["zoom2_first_ms"] = zoom2.second;
  state.counters["first_ratio"] = zoom2.second / zoom1.second;
}
BENCHMARK(BM_CharactersOnTheScreenBeforeTheirPause)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN_WITH_CHILD(Child)
