// What saving and loading a moment deep in a chapter cost, against reading one message (typing it
// at the fastest speed), measured in the same round. Saving takes the window's picture, encodes
// it and writes the slot whole (a temporary file, synced and renamed); loading checks the chapter
// up to the moment, reads the chapter again from its start up to it at once, as resume does, and
// shows it. The chapter is 2,000 messages long with a stage change every ten, the moment at its
// 1,900th message.
#include "bench/bench_support.h"
#include "platform/sjis.h"
#include "platform/user_files.h"
#include "port/comforts.h"
#include "port/save_slots.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int kMessages = 2000;
constexpr int kMoment = 1900;

void WritePicture(const QString& path, int width, QRgb colour) {
  QImage image(width, 400, QImage::Format_RGB32);
  image.fill(colour);
  image.save(path, "BMP");
}

// The chapter, and the line of its kMoment-th message.
int WriteChapter(const QString& folder) {
  QDir(folder).mkpath(QStringLiteral("dat"));
  QDir(folder).mkpath(QStringLiteral("img"));
  WritePicture(folder + QStringLiteral("/img/back01"), 600, qRgb(20, 90, 160));
  WritePicture(folder + QStringLiteral("/img/back02"), 600, qRgb(160, 90, 20));
  WritePicture(folder + QStringLiteral("/img/ed01"), 200, qRgb(200, 30, 30));
  WritePicture(folder + QStringLiteral("/img/ed02"), 200, qRgb(30, 200, 30));
  QFile chapter(folder + QStringLiteral("/dat/00"));
  chapter.open(QIODevice::WriteOnly);
  const auto line = [&](const QString& text) { chapter.write(kw::EncodeCp932(text) + "\r\n"); };
  int lines = 0, moment_line = 0;
  line(QStringLiteral("B,1,2"));
  ++lines;
  for (int i = 1; i <= kMessages; ++i) {
    if (i % 10 == 1) {
      line(QStringLiteral("3,%1").arg(i % 20 == 1 ? 1 : 2));
      line(QStringLiteral("5,%1").arg(i % 20 == 1 ? 1 : -2));
      line(QStringLiteral("0,1"));
      lines += 3;
    }
    line(QStringLiteral("8,1,リコ,時計の町へようこそ。今日は星祭りの二日前です。%1").arg(i));
    if (++lines && i == kMoment) moment_line = lines;
  }
  return moment_line;
}

void BM_SaveAndLoadAMomentDeepInAChapter(benchmark::State& state) {
  QTemporaryDir data;
  QTemporaryDir saves;
  const int moment_line = WriteChapter(data.path());
  kw::HeadlessGame headless{kw::DataFolder(data.path())};
  kw::Game& game = headless.game;
  kw::ResetSettings(game.settings);
  game.settings.msg_Speed = kw::kSpeedFastest;
  game.stage.mask_Color = 0x8000FF;
  kw::Comforts comforts(game);
  comforts.SetUserFiles(std::make_unique<kw::DiskUserFiles>(saves.path()));
  game.port = &comforts;
  kw::Form1 window(game);
  window.show();
  window.tm_Start.SetEnabled(false);
  kw::Moments& moments = kw::ComfortsOf(window)->moments;
  window.OpenChapter(0);
  moments.GoTo({0, moment_line, game.settings.chara_Name, {}});
  const QString payload = QStringLiteral("1,リコ,時計の町へようこそ。今日は星祭りの二日前です。");

  double saving = 0, loading = 0, reading = 0;
  bool ok = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ok = moments.Save(1) && ok;
    const auto saved = std::chrono::steady_clock::now();
    ok = moments.Load(1) && ok;
    const auto loaded = std::chrono::steady_clock::now();
    window.message.msg1_image.Cls();
    window.ShowMessage(payload);
    const auto read = std::chrono::steady_clock::now();
    saving += std::chrono::duration<double>(saved - start).count();
    loading += std::chrono::duration<double>(loaded - saved).count();
    reading += std::chrono::duration<double>(read - loaded).count();
  }
  if (!ok || window.Runner().LineNumber() != moment_line) state.SkipWithError("not at the moment");
  const double n = static_cast<double>(state.iterations());
  state.counters["save_ms"] = benchmark::Counter(saving * 1000 / n);
  state.counters["load_ms"] = benchmark::Counter(loading * 1000 / n);
  state.counters["message_ms"] = benchmark::Counter(reading * 1000 / n);
  state.counters["save_x_message"] = saving / reading;
  state.counters["load_x_message"] = loading / reading;
}

BENCHMARK(BM_SaveAndLoadAMomentDeepInAChapter)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
