// What skip pays for each message it passes over: the message drawn whole and brought to the
// screen once, against the same message typed at the fastest speed, where each character's cell
// is brought to the screen on its own. Processor time, per message.
#include "bench/typed_message.h"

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

double MessageMs(bool hurried, int messages) {
  Hurrying hurry;
  return TypedMessageMs(messages, hurried ? &hurry : nullptr);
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
