// What skip pays for each message it passes over: the message drawn whole and brought to the
// screen once, against the same message typed at the fastest speed, where each character's cell
// is brought to the screen on its own. Processor time, per message.
#include "bench/bench_support.h"
#include "scenario/form1.h"
#include "scenario/form1_listener.h"
#include "scenario/headless_game.h"

#include <QTemporaryDir>

#include <ctime>

namespace {

// A listener that only asks for a hurry, as skip does.
class Hurrying final : public kw::Form1Listener {
 public:
  int ChapterOpened(int) override { return 0; }
  void MessageShown(const kw::ShownMessage&) override {}
  void ChapterEnded(int) override {}
  void WindowClosing() override {}
  void KeyPressed(QKeyEvent&, bool) override {}
  void KeyReleased(QKeyEvent&) override {}
  void WheelTurned(QWheelEvent&) override {}
  bool Hurry() const override { return true; }
};

double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A message of the bundled story's size: a speaker and three rows.
const QString kPayload = QStringLiteral(
    "1,リコ,時計の町へようこそ。今日は星祭りの二日前です。,広場の鐘が鳴ったら、塔へ行きましょう。,"
    "ラファエルさんも一緒に。");

double MessageMs(bool hurried, int messages) {
  QTemporaryDir dir;
  kw::HeadlessGame headless{kw::DataFolder(dir.path())};
  kw::ResetSettings(headless.game.settings);
  headless.game.settings.msg_Speed = kw::kSpeedFastest;
  kw::Form1 window(headless.game);
  Hurrying hurry;
  if (hurried) window.SetListener(&hurry);
  window.show();
  window.tm_Start.SetEnabled(false);
  const double start = ProcessorMs();
  for (int i = 0; i < messages; ++i) {
    window.message.msg1_image.Cls();
    window.ShowMessage(kPayload);
  }
  return (ProcessorMs() - start) / messages;
}

void BM_HurriedMessage(benchmark::State& state) {
  double typed = 0, hurried = 0;
  for (auto _ : state) {
    typed = MessageMs(false, 200);
    hurried = MessageMs(true, 200);
  }
  state.counters["typed_at_once_ms"] = typed;
  state.counters["hurried_ms"] = hurried;
  state.counters["ratio"] = hurried / typed;
}

BENCHMARK(BM_HurriedMessage)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
