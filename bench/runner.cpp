// The chapter runner reading a 10,000-line chapter of commands that do not wait, against reading
// and decoding the same file line by line without executing anything.
#include "bench/bench_support.h"
#include "platform/text/sjis.h"
#include "platform/text/text_file.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Both benchmarks read one generated chapter file, written once and shared through a
// function-local static. One drains it through the line reader alone; the other has a form open it
// as chapter 5, so the gap between their lines/s figures is roughly the cost of executing and
// drawing. The runner's figure also includes making and showing a new form in each iteration.
constexpr int kLines = 10000;

struct Chapter {
  QTemporaryDir dir;
  QString path;
  Chapter() {
    QDir(dir.path()).mkpath("dat");
    // The name has to agree with the chapter number 5 that the runner benchmark opens.
    path = dir.path() + "/dat/05";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < kLines; ++i) {
      // The four kinds take turns, giving 2,500 lines of each; the Japanese ones are encoded to
      // CP932 so that decoding meets double-byte text.
      switch (i % 4) {
        case 0:
          file.write(kw::EncodeCp932("9,1,語り手,町の朝は静かに始まる。") + "\r\n");
          break;
        case 1:
          file.write("E\r\n");
          break;
        case 2:
          file.write(kw::EncodeCp932("' ここは注釈の行") + "\r\n");
          break;
        case 3:
          file.write("2,none\r\n");
          break;
      }
    }
  }
};

Chapter& TheChapter() {
  static Chapter chapter;
  return chapter;
}

void BM_ReadAndDecodeOnly(benchmark::State& state) {
  for (auto _ : state) {
    kw::SequentialFile file;
    file.Open(QFile::encodeName(TheChapter().path));
    qsizetype chars = 0;
    while (!file.Eof()) chars += file.LineInput().size();
    benchmark::DoNotOptimize(chars);
  }
  // The rate divides total lines by measured time: 10 iterations in 0.2 s give 500,000 lines/s.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

void BM_ChapterRunner(benchmark::State& state) {
  kw::HeadlessGame headless{kw::DataFolder(TheChapter().dir.path())};
  kw::Game& game = headless.game;
  kw::ResetSettings(game.settings);
  game.settings.play_Chapter = 5;
  game.settings.msg_Speed = 3;  // no pauses: only the reading and the drawing are measured
  game.settings.snd_Use = 1;
  for (auto _ : state) {
    kw::Form1 window(game);
    window.show();
    window.tm_Start.SetEnabled(false);
    window.OpenChapter(5);
    benchmark::DoNotOptimize(window.pic_end->isHidden());
    // The game outlives each window, so the recorded requests are emptied here or they would pile
    // up across iterations.
    headless.sound.requests.clear();
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ReadAndDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterRunner)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
