// The processor time the gamepads cost while nothing is pressed: a child process waits 5 s on
// the real clock with SDL's virtual controller connected, against a child that waits without
// gamepads. Figures per 10 s. A virtual controller has no input device to wake on, so it is read
// 60 times a second: this is the most the gamepads cost. A real one is read only when its device
// has input (a machine with input devices measures that by plugging one in; the goal is at most
// 2 ms per 10 s).
#include "bench/bench_support.h"
#include "platform/real_clock.h"
#include "platform/sdl_library.h"
#include "port/gamepad_keys.h"

#include <QTimer>

namespace {

constexpr int kWaitMs = 5000;

int Child(int argc, char** argv) {
  QApplication app(argc, argv);
  kw::RealClock clock;
  kw::GamepadKeys keys(clock);
  const bool gamepads = qEnvironmentVariableIsSet("KW_BENCH_GAMEPAD");
  SDL_Joystick* pad = nullptr;
  if (gamepads) {
    if (!keys.Start()) return 1;
    const kw::SdlGamepadLibrary& sdl = *kw::LoadSdlGamepadLibrary();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad = sdl.SDL_JoystickOpen(sdl.SDL_JoystickAttachVirtualEx(&desc));
    // A virtual controller has no input device whose appearance the watch would see: told as
    // the watch tells of a controller plugged in.
    keys.Gamepads().Poll();
  }
  // Settled first: the controller found and opened.
  QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
  app.exec();
  if (gamepads && !keys.Gamepads().Connected()) return 1;
  const double start = ProcessorMs();
  QTimer::singleShot(kWaitMs, [] { QCoreApplication::exit(0); });
  app.exec();
  std::printf("%f\n", (ProcessorMs() - start) * 10000 / kWaitMs);
  (void)pad;
  return 0;
}

double RunChild(bool gamepad) {
  std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy"};
  if (gamepad) env.push_back("KW_BENCH_GAMEPAD=1");
  const ChildOutput child = RunSelf({"--child"}, env);
  double ms = 0;
  if (!child.ok || std::sscanf(child.text.c_str(), "%lf", &ms) != 1) std::abort();
  return ms;
}

void BM_IdleWithAGamepad(benchmark::State& state) {
  std::vector<double> without, with;
  for (auto _ : state) {
    without.push_back(RunChild(false));
    with.push_back(RunChild(true));
  }
  state.counters["without_ms_per_10s"] = Median(without);
  state.counters["with_ms_per_10s"] = Median(with);
  state.counters["more_ms_per_10s"] = Median(with) - Median(without);
}
BENCHMARK(BM_IdleWithAGamepad)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN_WITH_CHILD(Child)
