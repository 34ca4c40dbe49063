// What looking words up costs. First, the first look-up's start-up: MeCab and EDICT loaded off
// the event thread, against the longest time the event loop does not turn meanwhile (a fresh
// child process each round, medians). Then one look-up of every word of a story-sized message
// (splitting it and explaining each word), against typing the same message at the fastest speed
// in the game window, in processor time. Last, the memory of a game window that never looks a
// word up: its resident memory after 50 and after 500 messages, and whether MeCab is mapped at
// all, against the same window after one look-up. Needs Debian's libmecab2, mecab-ipadic-utf8
// and edict.
#include "bench/bench_support.h"
#include "bench/typed_message.h"
#include "lookup/dictionaries.h"
#include "lookup/explanation.h"
#include "port/look_up/message_look_up.h"
#include "scenario/form1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The resident memory of this process, in KiB.
long ResidentKiB() {
  return StatusKiB("VmRSS");
}

bool MecabMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libmecab");
}

QStringList StoryLines() {
  return kStoryMessage.split(u',').mid(1);
}

// Starts the load from the event loop while a timer notes each turn of it.
int StartChild() {
  kw::Dictionaries& dictionaries = kw::Dictionaries::Shared();
  double last_turn = 0, longest_gap = 0, asked = 0, loaded = 0;
  QTimer turns;
  turns.setTimerType(Qt::PreciseTimer);
  QObject::connect(&turns, &QTimer::timeout, [&] {
    const double now = NowMs();
    if (asked > 0) longest_gap = std::max(longest_gap, now - last_turn);
    last_turn = now;
    if (asked > 0 && dictionaries.Loaded()) {
      loaded = now;
      QCoreApplication::quit();
    }
  });
  turns.start(1);
  QTimer::singleShot(50, [&] {
    asked = last_turn = NowMs();
    dictionaries.Load();
    longest_gap = NowMs() - asked;
  });
  qApp->exec();
  if (!dictionaries.Splitter() || !dictionaries.Edict()) return 1;
  std::printf("%f %f\n", loaded - asked, longest_gap);
  return 0;
}

// A game window showing messages with its look-up listening, looking up nothing; with
// `look_up`, one look-up at the end.
int MemoryChild(bool look_up) {
  QTemporaryDir dir;
  kw::HeadlessGame headless{kw::DataFolder(dir.path())};
  kw::ResetSettings(headless.game.settings);
  headless.game.settings.msg_Speed = kw::kSpeedFastest;
  kw::Form1 window(headless.game);
  kw::MessageLookUp looking(window, headless.game.sys.clock, headless.game.settings, true);
  window.show();
  window.tm_Start.SetEnabled(false);
  kw::ShownMessage shown{1, true, false, QStringLiteral("リコ"), StoryLines()};
  long after_50 = 0;
  for (int i = 1; i <= 500; ++i) {
    window.message.msg1_image.Cls();
    window.ShowMessage(kStoryMessage);
    looking.MessageShown(shown);
    if (i == 50) after_50 = ResidentKiB();
  }
  const long after_500 = ResidentKiB();
  const bool mapped = MecabMapped();
  long looked = after_500;
  if (look_up) {
    kw::Dictionaries::Shared().WaitLoaded();
    const kw::WordSplitter* splitter = kw::Dictionaries::Shared().Splitter();
    if (!splitter) return 1;
    for (const kw::Word& word : splitter->Split(StoryLines()[0]))
      benchmark::DoNotOptimize(kw::Explain(word, kw::Dictionaries::Shared().Edict()));
    looked = ResidentKiB();
  }
  std::printf("%ld %ld %d %ld\n", after_50, after_500, mapped ? 1 : 0, looked);
  return 0;
}

int Child() {
  const QByteArray mode = qgetenv("KW_LOOKUP_CHILD");
  if (mode == "start") return StartChild();
  return MemoryChild(mode == "looked");
}

ChildOutput RunChild(const char* mode) {
  const ChildOutput child = RunSelf({"--child"}, {std::string("KW_LOOKUP_CHILD=") + mode});
  if (!child.ok) std::abort();
  return child;
}

void BM_FirstLookUpStart(benchmark::State& state) {
  std::vector<double> loads, gaps;
  for (auto _ : state) {
    double load = 0, gap = 0;
    if (std::sscanf(RunChild("start").text.c_str(), "%lf %lf", &load, &gap) != 2) std::abort();
    loads.push_back(load);
    gaps.push_back(gap);
  }
  CountMedians(state, "load_ms", loads, "longest_stall_ms", gaps);
}
BENCHMARK(BM_FirstLookUpStart)->Iterations(7)->Unit(benchmark::kMillisecond);

// Every word of the message looked up, as Left and Right through it would.
double LookedUpMs(int messages) {
  kw::Dictionaries& dictionaries = kw::Dictionaries::Shared();
  dictionaries.WaitLoaded();
  const kw::WordSplitter* splitter = dictionaries.Splitter();
  if (!splitter) std::abort();
  const QStringList lines = StoryLines();
  const double start = ProcessorMs();
  for (int i = 0; i < messages; ++i)
    for (const QString& line : lines)
      for (const kw::Word& word : splitter->Split(line, QStringLiteral("ラファエル")))
        benchmark::DoNotOptimize(kw::Explain(word, dictionaries.Edict()).Lines());
  return (ProcessorMs() - start) / messages;
}

void BM_LookUpAgainstTyping(benchmark::State& state) {
  CountAgainstTyping(state, "whole_message_looked_up_ms", LookedUpMs);
}
BENCHMARK(BM_LookUpAgainstTyping)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_NeverLookingUpKeepsItsMemory(benchmark::State& state) {
  long after_50 = 0, after_500 = 0, looked = 0, unused = 0;
  int mapped = 0, unused_mapped = 0;
  for (auto _ : state) {
    if (std::sscanf(RunChild("never").text.c_str(), "%ld %ld %d %ld", &after_50, &after_500,
                    &mapped, &unused) != 4 ||
        std::sscanf(RunChild("looked").text.c_str(), "%ld %ld %d %ld", &unused, &unused,
                    &unused_mapped, &looked) != 4)
      std::abort();
  }
  state.counters["after_50_messages_MiB"] = after_50 / 1024.0;
  state.counters["after_500_messages_MiB"] = after_500 / 1024.0;
  state.counters["growth_KiB"] = double(after_500 - after_50);
  state.counters["mecab_mapped"] = mapped;
  state.counters["after_a_look_up_MiB"] = looked / 1024.0;
  state.counters["ratio"] = double(after_500) / double(looked);
}
BENCHMARK(BM_NeverLookingUpKeepsItsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchApplication app(argc, argv);
  if (argc == 2 && std::string(argv[1]) == "--child") return Child();
  return RunBenchmarks(argc, argv);
}
