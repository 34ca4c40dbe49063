// Start-up of the player against a minimal Qt Widgets program that shows an empty 300 x 300
// window, both started as fresh processes in the same run: the time from starting the process to
// its window being shown, the peak memory, and the processor time used while the window waits.
//
//   build/bench_startup_bench
//
// The same executable serves as both programs (the --child=... modes below), so both load the
// same shared libraries; what differs is what the player does before its title menu is up.

#include "game.h"
#include "menus/assets.h"
#include "menus/form0.h"
#include "platform/real_clock.h"
#include "platform/sdl_sound.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

qint64 NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

qint64 CpuUs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
         usage.ru_stime.tv_usec;
}

// Waits until the window system has exposed `window` and its first paint is done.
void WaitShown(QApplication& app, QWidget& window) {
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) app.processEvents();
  app.processEvents();
}

// Prints when the window was shown and how much processor time the program then used while it
// waited `idle_ms` with nothing to do.
int Report(QApplication& app, qint64 shown_ns, int idle_ms) {
  qint64 idle_cpu_us = 0;
  if (idle_ms > 0) {
    const qint64 before = CpuUs();
    QTimer::singleShot(idle_ms, &app, &QCoreApplication::quit);
    app.exec();
    idle_cpu_us = CpuUs() - before;
  }
  std::printf("%lld %lld\n", static_cast<long long>(shown_ns), static_cast<long long>(idle_cpu_us));
  std::fflush(stdout);
  return 0;
}

int RunBaseline(int argc, char** argv, int idle_ms) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(300, 300);
  window.show();
  WaitShown(app, window);
  return Report(app, NowNs(), idle_ms);
}

int RunTitle(int argc, char** argv, int idle_ms) {
  // The start of the real program, with the store in a folder of its own.
  QApplication app(argc, argv);
  kw::InstallWindowLook();
  QTemporaryDir config;
  kw::RealClock clock;
  kw::SdlSound sound;
  kw::IniSettingsStore store(config.path());
  kw::Game game{{clock, sound, store, kw::DataFolder::OfProgram()}, {}, {}};
  kw::Form0 title(game);
  title.show();
  WaitShown(app, title);
  return Report(app, NowNs(), idle_ms);
}

struct ChildRun {
  double shown_ms = 0;
  double peak_kib = 0;
  double idle_cpu_ms = 0;
};

ChildRun RunChild(const char* mode, int idle_ms) {
  const std::string mode_arg = std::string("--child=") + mode;
  const std::string idle_arg = "--idle=" + std::to_string(idle_ms);
  char* args[] = {const_cast<char*>("bench_startup_bench"), const_cast<char*>(mode_arg.c_str()),
                  const_cast<char*>(idle_arg.c_str()), nullptr};
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const qint64 started = NowNs();
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  long long shown_ns = 0, idle_cpu_us = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lld %lld", &shown_ns, &idle_cpu_us) != 2) {
    std::fprintf(stderr, "bench_startup_bench: the %s child failed\n", mode);
    std::exit(1);
  }
  return {(shown_ns - started) / 1e6, static_cast<double>(usage.ru_maxrss), idle_cpu_us / 1000.0};
}

void BM_StartupToTitleShown(benchmark::State& state) {
  ChildRun base_sum, title_sum;
  for (auto _ : state) {
    const ChildRun base = RunChild("baseline", 0);
    const ChildRun title = RunChild("title", 0);
    state.SetIterationTime(title.shown_ms / 1000.0);
    base_sum.shown_ms += base.shown_ms;
    base_sum.peak_kib += base.peak_kib;
    title_sum.shown_ms += title.shown_ms;
    title_sum.peak_kib += title.peak_kib;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_ms"] = base_sum.shown_ms / n;
  state.counters["title_ms"] = title_sum.shown_ms / n;
  state.counters["time_ratio"] = title_sum.shown_ms / base_sum.shown_ms;
  state.counters["baseline_peak_KiB"] = base_sum.peak_kib / n;
  state.counters["title_peak_KiB"] = title_sum.peak_kib / n;
  state.counters["peak_ratio"] = title_sum.peak_kib / base_sum.peak_kib;
}
BENCHMARK(BM_StartupToTitleShown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Nothing polls while the title menu waits: its processor time should be no more than the
// empty window's.
void BM_IdleTitleTenSeconds(benchmark::State& state) {
  ChildRun base, title;
  for (auto _ : state) {
    base = RunChild("baseline", 10000);
    title = RunChild("title", 10000);
    state.SetIterationTime(title.idle_cpu_ms / 1000.0);
  }
  state.counters["baseline_idle_cpu_ms"] = base.idle_cpu_ms;
  state.counters["title_idle_cpu_ms"] = title.idle_cpu_ms;
}
BENCHMARK(BM_IdleTitleTenSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless unless told otherwise, for both programs alike.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 3 && std::strncmp(argv[1], "--child=", 8) == 0 &&
      std::strncmp(argv[2], "--idle=", 7) == 0) {
    const int idle_ms = std::atoi(argv[2] + 7);
    if (std::strcmp(argv[1] + 8, "baseline") == 0) return RunBaseline(argc, argv, idle_ms);
    return RunTitle(argc, argv, idle_ms);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
