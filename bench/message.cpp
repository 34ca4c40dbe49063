// The cost of drawing and refreshing one character of a message at the fastest speed, which the
// typewriter pays on top of the pause of the chosen speed (50 ms at the fastest timed speed).
#include "bench/bench_support.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"

#include <QTemporaryDir>

namespace {

constexpr int kChars = 500;

void BM_TypeOneCharacter(benchmark::State& state) {
  QTemporaryDir dir;
  kw::HeadlessGame headless{kw::DataFolder(dir.path())};
  kw::Game& game = headless.game;
  kw::ResetSettings(game.settings);
  game.settings.msg_Speed = 3;
  kw::Form1 window(game);
  window.show();
  window.tm_Start.SetEnabled(false);
  QString payload = QStringLiteral("1,語り手");
  for (int row = 0; row < 5; ++row)
    payload += QLatin1Char(',') + QString(kChars / 5, QChar(0x3042 + row));
  for (auto _ : state) {
    window.message.msg1_image.Cls();
    window.ShowMessage(payload);
  }
  state.SetItemsProcessed(state.iterations() * kChars);
  // The share of the 50 ms pause that one character's drawing and refresh takes.
  state.counters["share_of_50ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kChars * 0.050,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
