// The cost of the stage's drawing, each as a multiple of one plain SRCCOPY copy of the same
// rectangle measured in the same run.
#include "bench/bench_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/pictures/picture.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "stage/draw_effect.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace kw;

// The same colour as mask_Color in Globals(); change both together, or the pattern's key cells no
// longer match the mask.
constexpr QRgb kKey = qRgb(255, 0, 128);

// Cells of 20 pixels, in the key colour where column plus row divides by 3: (45, 20) is in column
// 2, row 1, sum 3, so key; (20, 0) has sum 1 and gets qRgb(20, 0, 90). The fixed blue of 90 keeps
// a coloured pixel from ever equalling the key, whose blue is 128.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, (x / 20 + y / 20) % 3 == 0 ? kKey : qRgb(x & 0xFF, y & 0xFF, 90));
  return image;
}

StageGlobals Globals() {
  StageGlobals g;
  g.mask_Color = gdi::RGB(255, 0, 128);
  return g;
}

void BM_BitBlt(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  Surface from(600, 400, qRgb(10, 20, 30));
  Surface to(600, 400, 0);
  for (auto _ : state) {
    gdi::BitBlt(to.hDC(), 0, 0, w, 400, from.hDC(), 0, 0, gdi::SRCCOPY);
    benchmark::DoNotOptimize(to.Image().constBits());
  }
}
// The argument becomes part of the name, as in BM_BitBlt/600, and main looks the times up by these
// names.
BENCHMARK(BM_BitBlt)->Arg(600)->Arg(200);

void BM_PaintTransparentOverlay(benchmark::State& state) {
  const StageGlobals globals = Globals();
  const auto picture = PictureObject::FromImage(Pattern(600, 400));
  Surface work(600, 400, 0);
  for (auto _ : state) {
    PaintTransparent(globals, work.hDC(), 0, 0, 600, 400, *picture);
    benchmark::DoNotOptimize(work.Image().constBits());
  }
}
BENCHMARK(BM_PaintTransparentOverlay);

void BM_PaintTransparentMirrored(benchmark::State& state) {
  const StageGlobals globals = Globals();
  const auto picture = PictureObject::FromImage(Pattern(200, 400));
  Surface work(600, 400, 0);
  for (auto _ : state) {
    // The negative width runs leftwards from x = 200, so the start is the right edge of the
    // mirrored picture.
    PaintTransparent(globals, work.hDC(), 200, 0, -200, 400, *picture);
    benchmark::DoNotOptimize(work.Image().constBits());
  }
}
BENCHMARK(BM_PaintTransparentMirrored);

// A mirrored character in the middle slot through the game window's own command, with its
// refresh of the shown stage and its processing of pending events.
void BM_SlotCommand(benchmark::State& state) {
  // Declared first so that it is destroyed last: its destructor deletes the folder that the game
  // reads from.
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("img");
  // The file names have no extension to tell the format by, so it is given. Their numbers, 12 and
  // 7, are those in the commands below.
  Pattern(200, 400).save(dir.path() + "/img/ed12", "BMP");
  Pattern(600, 400).save(dir.path() + "/img/back07", "BMP");
  HeadlessGame headless{DataFolder(dir.path())};
  Game& game = headless.game;
  game.stage = Globals();
  ResetSettings(game.settings);
  Form1 window(game);
  window.show();
  window.RunCommand("B,12");
  window.RunCommand("3,7");
  for (auto _ : state) window.RunCommand("6,-12");
}
BENCHMARK(BM_SlotCommand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](RatioReporter& reporter) {
    const auto ratio = [&](const char* name, const char* base) {
      // A run with --benchmark_filter can leave out either time; then no ratio is printed.
      if (!reporter.seconds.count(name) || !reporter.seconds.count(base)) return;
      std::printf("%-30s %8.1f x %s\n", name, reporter.seconds[name] / reporter.seconds[base],
                  base);
    };
    ratio("BM_PaintTransparentOverlay", "BM_BitBlt/600");
    ratio("BM_PaintTransparentMirrored", "BM_BitBlt/200");
    // Set against both widths, since the command draws a 200-pixel-wide character and also
    // refreshes the stage.
    ratio("BM_SlotCommand", "BM_BitBlt/200");
    ratio("BM_SlotCommand", "BM_BitBlt/600");
    if (reporter.seconds.count("BM_SlotCommand"))
      std::printf("slot command: %.3f ms of a 16.7 ms frame\n",
                  reporter.seconds["BM_SlotCommand"] * 1e3);
  });
}
