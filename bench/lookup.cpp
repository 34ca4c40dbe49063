// Finding sound files in a folder of 10,000: by the exact name, and by a name whose letter case
// differs from the file's, which needs the folder's listing. The ratio of the two is printed at
// the end.
#include "bench/bench_support.h"
#include "platform/files/data_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace kw;

constexpr int kFiles = 10000;

// A folder of snd/se0000 to snd/se9999, last changed an hour ago like an installed game's.
class SoundFolder {
 public:
  SoundFolder() {
    QDir(dir_.path()).mkpath("snd");
    const QByteArray snd = QFile::encodeName(dir_.path() + "/snd");
    for (int i = 0; i < kFiles; ++i)
      if (FILE* file = std::fopen((snd + "/" + Name(i).toUtf8()).constData(), "wb"))
        std::fclose(file);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {now, {now.tv_sec - 3600, 0}};
    ::utimensat(AT_FDCWD, snd.constData(), times, 0);
  }
  static QString Name(int i) { return QStringLiteral("se%1").arg(i, 4, 10, QLatin1Char('0')); }
  QString Root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

SoundFolder& Folder() {
  static SoundFolder folder;
  return folder;
}

void Lookups(benchmark::State& state, bool other_case) {
  const DataFolder data(Folder().Root());
  int i = 0;
  for (auto _ : state) {
    QString name = SoundFolder::Name(i);
    if (other_case) name = name.toUpper();
    auto found = data.Find(QStringLiteral("snd"), name);
    if (!found) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
    i = (i + 7919) % kFiles;
  }
}

void BM_FindExactName(benchmark::State& state) {
  Lookups(state, false);
}
BENCHMARK(BM_FindExactName)->Unit(benchmark::kMicrosecond);

void BM_FindInAnotherLetterCase(benchmark::State& state) {
  Lookups(state, true);
}
BENCHMARK(BM_FindInAnotherLetterCase)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* other = "BM_FindInAnotherLetterCase";
  const char* exact = "BM_FindExactName";
  if (reporter.seconds.count(other) && reporter.seconds.count(exact))
    std::printf("%s: %.1f x %s in a folder of %d files\n", other,
                reporter.seconds[other] / reporter.seconds[exact], exact, kFiles);
  benchmark::Shutdown();
  return 0;
}
