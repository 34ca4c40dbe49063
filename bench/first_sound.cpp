// How long the story's first sound holds up the event thread: a fresh process plays its first
// sound at once (the libraries load then), against one whose game window got the sound service
// ready when it opened (the libraries load on a thread of their own during the 100 ms before
// the chapter's first line). Each round is two child processes; the figure is the median time
// of the first Play call, with SDL's dummy audio driver.
#include "platform/sdl_sound.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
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

int Child(bool ready) {
  kw::SdlSound sound;
  if (ready) {
    sound.GetReady();
    // The game window's start timer: the chapter's first line comes 100 ms after it opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const double start = NowMs();
  sound.Play({}, kw::SND_ASYNC);
  std::printf("%f\n", NowMs() - start);
  return 0;
}

double RunChild(const char* mode) {
  char* args[] = {const_cast<char*>("bench_first_sound"), const_cast<char*>(mode), nullptr};
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return std::stod(text);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_FirstSoundStall(benchmark::State& state) {
  std::vector<double> cold, ready;
  for (auto _ : state) {
    cold.push_back(RunChild("--cold"));
    ready.push_back(RunChild("--ready"));
  }
  state.counters["cold_ms"] = Median(cold);
  state.counters["ready_ms"] = Median(ready);
  state.counters["ratio"] = Median(ready) / Median(cold);
}
BENCHMARK(BM_FirstSoundStall)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--cold") == 0 || std::strcmp(argv[1], "--ready") == 0)) {
    QCoreApplication app(argc, argv);
    return Child(std::strcmp(argv[1], "--ready") == 0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
