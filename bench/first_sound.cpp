// How long the story's first sound holds up the event thread while the sound libraries load:
// the longest time the event loop does not turn during the first Play call, against the whole
// call (the load). A fresh child process for each round, with SDL's dummy audio driver and the
// offscreen platform; the figures are medians.
#include "platform/sdl_sound.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
  char* args[] = {const_cast<char*>("bench_first_sound"), const_cast<char*>("--child"), nullptr};
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[128];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  double call = 0, gap = 0;
  if (std::sscanf(text.c_str(), "%lf %lf", &call, &gap) != 2) std::abort();
  return {call, gap};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_FirstSoundStall(benchmark::State& state) {
  std::vector<double> calls, gaps;
  for (auto _ : state) {
    const auto [call, gap] = RunChild();
    calls.push_back(call);
    gaps.push_back(gap);
  }
  state.counters["first_play_ms"] = Median(calls);
  state.counters["longest_stall_ms"] = Median(gaps);
  state.counters["ratio"] = Median(gaps) / Median(calls);
}
BENCHMARK(BM_FirstSoundStall)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
