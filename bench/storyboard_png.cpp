// The storyboard's cost per picture: a game window's picture written as the storyboard writes
// its PNG files, against Qt's own PNG writer at its default compression, in the same run. Then
// the storyboard of the bundled story made whole (played, its pictures taken, compressed beside
// the play and written into a folder), processor time of the whole process per picture, against
// its PNG writer alone on the same pictures (x_writer).
#include "bench/bench_support.h"
#include "platform/caught_error.h"
#include "storyboard/png_file.h"
#include "storyboard/storyboard.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// A picture like the game window's: a stage of soft gradients over flat window colours and
// text.
QImage WindowPicture() {
  QImage image(605, 521, QImage::Format_RGB32);
  image.fill(qRgb(212, 208, 200));
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 400);
  sky.setColorAt(0, qRgb(90, 140, 210));
  sky.setColorAt(1, qRgb(240, 200, 160));
  painter.fillRect(2, 2, 600, 400, sky);
  for (int i = 0; i < 40; ++i)
    painter.fillRect(20 + i * 14, 250 - (i * 37) % 90, 12, 150 + (i * 37) % 90,
                     QColor::fromHsv((i * 23) % 360, 90, 170));
  painter.fillRect(2, 420, 600, 95, Qt::white);
  painter.setPen(QColor(64, 64, 64));
  for (int row = 0; row < 4; ++row)
    painter.drawText(12, 440 + row * 18,
                     QStringLiteral("時計の町へようこそ。今日は星祭りの二日前です。"));
  return image;
}

qint64 Bytes(const QImage& image, int quality) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG", quality);
  return png.size();
}

void BM_DefaultCompression(benchmark::State& state) {
  const QImage image = WindowPicture();
  qint64 bytes = 0;
  for (auto _ : state) bytes = Bytes(image, -1);
  state.counters["KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_DefaultCompression)->Unit(benchmark::kMillisecond);

void BM_StoryboardCompression(benchmark::State& state) {
  const QImage image = WindowPicture();
  QByteArray png;
  for (auto _ : state) png = kw::storyboard::EncodePng(image);
  state.counters["KiB"] = static_cast<double>(png.size()) / 1024;
}
BENCHMARK(BM_StoryboardCompression)->Unit(benchmark::kMillisecond);

void BM_StoryboardOfTheStory(benchmark::State& state) {
  kw::CatchRunTimeErrors();
  const kw::DataFolder story(QCoreApplication::applicationDirPath());
  double writer = 0, whole = 0;
  int pictures = 0;
  for (auto _ : state) {
    pictures = 0;
    kw::storyboard::PlayStory(story, {}, [&](const QString&, const QImage& picture) {
      const double start = ProcessorMs();
      benchmark::DoNotOptimize(kw::storyboard::EncodePng(picture));
      writer += ProcessorMs() - start;
      ++pictures;
    });
    QTemporaryDir out;
    std::vector<kw::storyboard::ChapterBoard> boards;
    QString failure;
    const double start = ProcessorMs();
    if (!kw::storyboard::WriteStoryboard(story, out.path() + QStringLiteral("/board"), {}, boards,
                                         failure)) {
      state.SkipWithError(failure.toStdString().c_str());
      return;
    }
    whole += ProcessorMs() - start;
  }
  const double per = static_cast<double>(state.iterations()) * pictures;
  state.counters["pictures"] = pictures;
  state.counters["writer_ms"] = writer / per;
  state.counters["storyboard_ms"] = whole / per;
  state.counters["x_writer"] = whole / writer;
}
BENCHMARK(BM_StoryboardOfTheStory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](RatioReporter& reporter) {
    std::printf(
        "storyboard picture: %.2fx the time of Qt's writer\n",
        reporter.seconds["BM_StoryboardCompression"] / reporter.seconds["BM_DefaultCompression"]);
  });
}
