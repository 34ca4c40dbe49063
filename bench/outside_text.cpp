// What a translation someone else wrote costs the game.
//
// A window word: the memory a label takes to show its translation, in a process of its own held
// to 1 GiB of address space: a plain word (the baseline), markup naming /dev/zero as the game
// shows it, and the same markup in the rich text the words were once set in (the process reaches
// its limit and is ended).
//
// A message: the processor time of laying out a message of the story's size (the baseline), of
// the longest a translation may have, and of 200 KB, which the game and the checker refuse
// before any layout.
#include "bench/bench_support.h"
#include "translation/message_layout.h"
#include "translation/translation.h"
#include "translation/window_words.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

const QString kWord = QStringLiteral("表示モード");
const QString kMarkup = QStringLiteral("<img src=\"/dev/zero\">");

// The child: shows one label with the translation `mode` asks for and prints how far its
// resident memory rose.
int ShowWindowWord(const std::string& mode) {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  const long start = StatusKiB("VmRSS");
  limit.rlim_cur = static_cast<rlim_t>(StatusKiB("VmSize") + (1L << 20)) * 1024;
  setrlimit(RLIMIT_AS, &limit);
  QWidget window;
  auto* label = new QLabel(kWord, &window);
  (new QVBoxLayout(&window))->addWidget(label);
  if (mode == "rich") {
    label->setTextFormat(Qt::AutoText);
    label->setText(kMarkup);
  } else {
    const kw::Translation translation(
        QStringLiteral("en"),
        {kw::PoEntry{kw::WordsContext(window), kWord,
                     mode == "plain" ? QStringLiteral("Display mode") : kMarkup}});
    kw::TranslateWords(window, translation);
  }
  window.show();
  QCoreApplication::processEvents();
  std::printf("%ld\n", StatusKiB("VmHWM") - start);
  return 0;
}

void WindowWord(benchmark::State& state, const char* mode) {
  double peak = -1;
  bool ended = false;
  for (auto _ : state) {
    const ChildOutput child = RunSelf({std::string("--window-word=") + mode});
    ended = !child.ok;
    peak = child.ok ? std::atof(child.text.c_str()) / 1024.0 : 1024;
  }
  state.counters["peak_MiB"] = peak;
  state.counters["ended_at_limit"] = ended ? 1 : 0;
}

void BM_WindowWordPlain(benchmark::State& state) {
  WindowWord(state, "plain");
}
BENCHMARK(BM_WindowWordPlain)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowWordMarkupAsTheGameShowsIt(benchmark::State& state) {
  WindowWord(state, "markup");
}
BENCHMARK(BM_WindowWordMarkupAsTheGameShowsIt)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowWordMarkupAsRichText(benchmark::State& state) {
  WindowWord(state, "rich");
}
BENCHMARK(BM_WindowWordMarkupAsRichText)->Iterations(1)->Unit(benchmark::kMillisecond);

QString Words(qsizetype characters) {
  QString text;
  while (text.size() < characters) text += QStringLiteral("The clock tower struck nine. ");
  return text.left(characters);
}

void LayOut(benchmark::State& state, const QString& text) {
  int rows = 0;
  const double start = ProcessorMs();
  for (auto _ : state) rows = kw::LayOutMessage(text).Rows();
  state.counters["ms"] = (ProcessorMs() - start) / static_cast<double>(state.iterations());
  state.counters["rows"] = rows;
}

void BM_LayOutAStorySizedMessage(benchmark::State& state) {
  LayOut(state, Words(120));
}
BENCHMARK(BM_LayOutAStorySizedMessage)->Unit(benchmark::kMillisecond);

void BM_LayOutTheLongestMessage(benchmark::State& state) {
  LayOut(state, Words(kw::kMostMessageCharacters));
}
BENCHMARK(BM_LayOutTheLongestMessage)->Unit(benchmark::kMillisecond);

void BM_LayOut200KB(benchmark::State& state) {
  LayOut(state, Words(200000));
}
BENCHMARK(BM_LayOut200KB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchApplication app(argc, argv);
  const std::string child = "--window-word=";
  if (argc > 1 && std::strncmp(argv[1], child.c_str(), child.size()) == 0)
    return ShowWindowWord(argv[1] + child.size());
  return RunBenchmarks(argc, argv);
}
