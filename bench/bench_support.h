#pragma once

#include "platform/gdi/fonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// A field of this process's /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be
// read.
inline long StatusKiB(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long value = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') value = std::atol(line + n + 1);
  std::fclose(status);
  return value;
}

// The processor time this process has used so far, in milliseconds.
inline double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Keeps every run's time per iteration, so a benchmark can print ratios to its baseline at the
// end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        seconds[run.benchmark_name()] =
            run.real_accumulated_time / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

// The application of a benchmark program: headless unless told otherwise, like the tests, with
// the game's fonts.
class BenchApplication : public QApplication {
 public:
  BenchApplication(int& argc, char** argv) : QApplication(Headless(argc), argv) {
    kw::InstallFontSubstitutes();
  }

 private:
  static int& Headless(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
  }
};

// Runs the benchmarks the command line names; the program's exit status.
inline int RunBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The main() of a benchmark program.
#define KW_BENCHMARK_MAIN()           \
  int main(int argc, char** argv) {   \
    BenchApplication app(argc, argv); \
    return RunBenchmarks(argc, argv); \
  }

// A child process of this benchmark program, for figures that need a process of their own: the
// first load of a library, the peak memory of a start.
struct ChildOutput {
  bool ok = false;   // it ended with status 0
  std::string text;  // what it wrote on standard output
  rusage usage{};
  double started_ns = 0;  // on the steady clock, just before it was started
};

// Runs `program` with `args` (after its name) and the environment variables `env`
// ("NAME=value") set for it alone, less those named in `unset`; standard error goes to
// /dev/null.
inline ChildOutput RunProgram(const char* program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env = {},
                              const std::vector<std::string>& unset = {}) {
  std::vector<char*> argv{const_cast<char*>("benchmark")};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const bool dropped = std::any_of(unset.begin(), unset.end(), [&](const std::string& name) {
      return entry.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!dropped) environment.push_back(entry);
  }
  for (const std::string& e : env) environment.push_back(e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ChildOutput child;
  pid_t pid = 0;
  child.started_ns = static_cast<double>(std::chrono::steady_clock::now().time_since_epoch() /
                                         std::chrono::nanoseconds(1));
  if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) child.text.append(buffer, n);
  close(out[0]);
  int status = 0;
  wait4(pid, &status, 0, &child.usage);
  child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return child;
}

// Runs this program again with `args` (after its name) and the environment variables `env` set
// for it alone; standard error goes to /dev/null.
inline ChildOutput RunSelf(const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {}) {
  return RunProgram("/proc/self/exe", args, env);
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of two figures gathered over a benchmark's iterations, the baseline's first, and
// the second's ratio to the baseline as `ratio`.
inline void CountMedians(benchmark::State& state, const std::string& baseline_name,
                         const std::vector<double>& baseline, const std::string& name,
                         const std::vector<double>& values, const std::string& ratio = "ratio") {
  state.counters[baseline_name] = Median(baseline);
  state.counters[name] = Median(values);
  state.counters[ratio] = Median(values) / Median(baseline);
}

// Runs the benchmarks headless, then `report` with every benchmark's time per iteration.
inline int RunWithRatios(int argc, char** argv, const std::function<void(RatioReporter&)>& report) {
  BenchApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter);
  benchmark::Shutdown();
  return 0;
}

// The main() of a benchmark program whose figures come from child processes of itself: run with
// "--child" it is such a child and runs `child(argc, argv)`.
#define KW_BENCHMARK_MAIN_WITH_CHILD(child)                                       \
  int main(int argc, char** argv) {                                               \
    if (argc == 2 && std::string(argv[1]) == "--child") return child(argc, argv); \
    return RunBenchmarks(argc, argv);                                             \
  }
