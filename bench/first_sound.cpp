// How long the story's first sound holds up the event thread while the sound libraries load:
// the longest time the event loop does not turn during the first Play call, against the whole
// call (the load). A fresh child process for each round, with SDL's dummy audio driver and the
// offscreen platform; the figures are medians.
#include "bench/bench_support.h"
#include "platform/sdl/sdl_sound.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Plays the first sound from the event loop while a timer notes each turn of it.
int Child(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  kw::SdlSound sound;
  double last_turn = 0, longest_gap = 0, call_ms = 0;
  bool playing = false;
  QTimer turns;
  turns.setTimerType(Qt::PreciseTimer);
  QObject::connect(&turns, &QTimer::timeout, [&] {
    const double now = NowMs();
    if (playing) longest_gap = std::max(longest_gap, now - last_turn);
    last_turn = now;
  });
  turns.start(1);
  QTimer::singleShot(50, [&] {
    playing = true;
    last_turn = NowMs();
    const double start = last_turn;
    sound.Play({}, kw::SND_ASYNC);
    const double end = NowMs();
    longest_gap = std::max(longest_gap, end - last_turn);
    call_ms = end - start;
    playing = false;
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
  });
  app.exec();
  std::printf("%f %f\n", call_ms, longest_gap);
  return 0;
}

std::pair<double, double> RunChild() {
  const ChildOutput child =
      RunSelf({"--child"}, {"SDL_AUDIODRIVER=dummy", "QT_QPA_PLATFORM=offscreen"});
  double call = 0, gap = 0;
  if (!child.ok || std::sscanf(child.text.c_str(), "%lf %lf", &call, &gap) != 2) std::abort();
  return {call, gap};
}

void BM_FirstSoundStall(benchmark::State& state) {
  std::vector<double> calls, gaps;
  for (auto _ : state) {
    const auto [call, gap] = RunChild();
    calls.push_back(call);
    gaps.push_back(gap);
  }
  CountMedians(state, "first_play_ms", calls, "longest_stall_ms", gaps);
}
BENCHMARK(BM_FirstSoundStall)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN_WITH_CHILD(Child)
