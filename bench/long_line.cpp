// Reading and decoding one scenario line of 1, 4 and 16 MB without a line end, against a plain
// memchr scan of the same file for the line end, measured in the same run (x_memchr). The reader
// grows linearly when that ratio, and its bytes per second, stay the same from size to size.
#include "bench/bench_support.h"
#include "platform/text/text_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>

namespace {

enum class Text { kComment, kInvalid };

// A comment line of Japanese text, or a line of bytes that are mostly no Shift_JIS character:
// invalid pairs, lone bytes outside the table, and a valid kana now and then.
QByteArray LineOf(Text text, qsizetype size) {
  const QByteArray unit = text == Text::kComment
                              ? QByteArray("\x92\xac\x82\xcc\x92\xa9\x82\xcd\x90\xc3\x82\xa9")
                              : QByteArray("\x81\x20\xa0\xfd\x82\xa0\xff\x80\x9f\x7f");
  QByteArray line = text == Text::kComment ? QByteArray("' ") : QByteArray("3,");
  line.reserve(size);
  while (line.size() + unit.size() <= size) line += unit;
  line += QByteArray(size - line.size(), 'x');
  return line;
}

struct LineFile {
  QTemporaryDir dir;
  QString path;
  QByteArray bytes;
};

const LineFile& FileOf(Text text, qsizetype megabytes) {
  static std::map<std::pair<Text, qsizetype>, LineFile> files;
  LineFile& file = files[{text, megabytes}];
  if (file.path.isEmpty()) {
    file.path = file.dir.path() + "/00";
    file.bytes = LineOf(text, megabytes << 20);
    QFile out(file.path);
    out.open(QIODevice::WriteOnly);
    out.write(file.bytes);
  }
  return file;
}

// The baseline: the file read in the reader's 64 KiB chunks, each scanned for the line end with
// memchr, as the cheapest reader could.
double MemchrSeconds(const QString& path) {
  double best = 1e9;
  QByteArray chunk(64 * 1024, Qt::Uninitialized);
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    qint64 ends = 0;
    for (qint64 n; (n = in.read(chunk.data(), chunk.size())) > 0;)
      ends += std::memchr(chunk.constData(), '\n', static_cast<size_t>(n)) != nullptr;
    benchmark::DoNotOptimize(ends);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

void ReadOneLongLine(benchmark::State& state, Text text) {
  const LineFile& file = FileOf(text, state.range(0));
  double read = 0;
  double baseline = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    kw::SequentialFile in;
    in.Open(QFile::encodeName(file.path));
    const QString line = in.LineInput();
    benchmark::DoNotOptimize(line.size());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    read += took.count();
    baseline += MemchrSeconds(file.path);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes.size());
  state.counters["x_memchr"] = read / baseline;
}

void BM_ReadLongCommentLine(benchmark::State& state) {
  ReadOneLongLine(state, Text::kComment);
}
void BM_ReadLongInvalidLine(benchmark::State& state) {
  ReadOneLongLine(state, Text::kInvalid);
}
void BM_MemchrBaseline(benchmark::State& state) {
  const LineFile& file = FileOf(Text::kComment, state.range(0));
  for (auto _ : state) state.SetIterationTime(MemchrSeconds(file.path));
  state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

BENCHMARK(BM_MemchrBaseline)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongCommentLine)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongInvalidLine)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
