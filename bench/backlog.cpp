// Opening the backlog over a chapter of 10, 1,000 and 10,000 messages: the panel made, shown at
// its newest message and painted once, and the heap it holds while open. Each size is reported
// against 10 messages in the same run; opening should cost the same whatever the chapter's
// length.
#include "port/reading/backlog.h"
#include "bench/bench_support.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

#include <malloc.h>

#include <cstdio>

namespace {

std::vector<kw::ShownMessage> Messages(int count) {
  std::vector<kw::ShownMessage> messages;
  for (int i = 0; i < count; ++i)
    messages.push_back({i + 1,
                        true,
                        false,
                        i % 3 ? QStringLiteral("リコ") : QString(),
                        {QStringLiteral("時計の町へようこそ。今日は星祭りの二日前です。%1").arg(i),
                         QStringLiteral("広場の鐘が鳴ったら、塔へ行きましょう。")}});
  return messages;
}

double HeapKiB() {
  return static_cast<double>(mallinfo2().uordblks) / 1024;
}

std::map<int, double> g_heap_kib;

void BM_OpenBacklog(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto messages = Messages(count);
  QWidget window;
  window.resize(605, 521);
  window.show();
  double held = 0;
  for (auto _ : state) {
    const double before = HeapKiB();
    kw::BacklogPanel panel(messages, &window);
    panel.show();
    panel.ScrollToEnd();
    panel.repaint();
    held = HeapKiB() - before;
  }
  g_heap_kib[count] = held;
  state.counters["heap_KiB"] = held;
}
BENCHMARK(BM_OpenBacklog)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Scrolling up to the top of what is listed, which lists the next earlier messages, in a chapter
// of 10,000.
void BM_ScrollUpPastTheListed(benchmark::State& state) {
  const auto messages = Messages(10000);
  QWidget window;
  window.resize(605, 521);
  window.show();
  kw::BacklogPanel panel(messages, &window);
  panel.show();
  panel.ScrollToEnd();
  QScrollBar* bar = panel.view()->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(0);
    panel.repaint();
  }
}
BENCHMARK(BM_ScrollUpPastTheListed)->Iterations(50)->Unit(benchmark::kMillisecond);

// Home, which lists every earlier message at once, in a chapter of 10,000.
void BM_HomeInALongChapter(benchmark::State& state) {
  const auto messages = Messages(10000);
  QWidget window;
  window.resize(605, 521);
  window.show();
  for (auto _ : state) {
    state.PauseTiming();
    kw::BacklogPanel panel(messages, &window);
    panel.show();
    panel.ScrollToEnd();
    state.ResumeTiming();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(panel.view(), &home);
    panel.repaint();
  }
}
BENCHMARK(BM_HomeInALongChapter)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](RatioReporter& reporter) {
    const double base = reporter.seconds["BM_OpenBacklog/10"];
    for (int count : {1000, 10000})
      std::printf("%d messages: %.2fx the time of 10, %.0f KiB more heap\n", count,
                  reporter.seconds["BM_OpenBacklog/" + std::to_string(count)] / base,
                  g_heap_kib[count] - g_heap_kib[10]);
  });
}
