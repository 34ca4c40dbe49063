// The data checker on the bundled story made 1000 times as long (each chapter's lines written
// 1000 times over, the pictures and sounds as they are), against reading and decoding the same
// chapter files line by line with the game's reader. Processor time, medians of the rounds; the
// ratio (x_reading, the median of each round's) is the figure.
#include "bench/bench_support.h"
#include "check/checker.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr int kTimes = 1000;

// The story beside the benchmark program, its chapters `times` times as long, in a temporary
// folder that links to its pictures and sounds.
class LongStory {
 public:
  explicit LongStory(int times) {
    const QString story = QCoreApplication::applicationDirPath();
    for (const char* folder : {"img", "snd"})
      QFile::link(story + "/" + folder, folder_.path() + "/" + folder);
    QDir(folder_.path()).mkpath("dat");
    for (const QString& name : QDir(story + "/dat").entryList(QDir::Files)) {
      QFile in(story + "/dat/" + name);
      if (!in.open(QIODevice::ReadOnly)) continue;
      QByteArray text = in.readAll();
      if (!text.endsWith('\n')) text += "\r\n";
      QFile out(folder_.path() + "/dat/" + name);
      out.open(QIODevice::WriteOnly);
      for (int i = 0; i < times; ++i) out.write(text);
      paths_.push_back(QFile::encodeName(out.fileName()));
    }
  }
  kw::DataFolder Data() const { return kw::DataFolder(folder_.path()); }
  const std::vector<kw::NativePath>& Chapters() const { return paths_; }

 private:
  QTemporaryDir folder_;
  std::vector<kw::NativePath> paths_;
};

void BM_CheckTheStoryAThousandTimesOver(benchmark::State& state) {
  const LongStory story(kTimes);
  std::vector<double> reading, checking, ratios;
  int lines = 0, diagnostics = 0;
  for (auto _ : state) {
    double start = ProcessorMs();
    lines = 0;
    for (const kw::NativePath& path : story.Chapters()) {
      kw::SequentialFile file;
      file.Open(path);
      while (!file.Eof()) {
        benchmark::DoNotOptimize(file.LineInput());
        ++lines;
      }
    }
    reading.push_back(ProcessorMs() - start);
    start = ProcessorMs();
    const kw::check::Result result = kw::check::CheckDataFolder(story.Data(), {});
    checking.push_back(ProcessorMs() - start);
    ratios.push_back(checking.back() / reading.back());
    diagnostics = static_cast<int>(result.diagnostics.size());
  }
  state.counters["lines"] = lines;
  state.counters["diagnostics"] = diagnostics;
  state.counters["reading_ms"] = Median(reading);
  state.counters["check_ms"] = Median(checking);
  // Of each round's pair, so that a busy moment of the machine weighs on both sides.
  state.counters["x_reading"] = Median(ratios);
}

BENCHMARK(BM_CheckTheStoryAThousandTimesOver)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
