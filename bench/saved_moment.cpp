// What saving and loading a moment deep in a chapter cost, against reading one message (typing it
// at the fastest speed), measured in the same round. Saving takes the window's picture, encodes
// it and writes the slot whole (a temporary file, synced and renamed); loading checks the chapter
// up to the moment, reads the chapter again from its start up to it at once, as resume does, and
// shows it. The chapter is 2,000 messages long with a stage change every ten, the moment at its
// 1,900th message; beside it, the last message of a chapter of the bundled story.
#include "bench/bench_support.h"
#include "platform/sjis.h"
#include "platform/user_files.h"
#include "port/comforts.h"
#include "port/save_slots.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"
#include "settings/story.h"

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

// Saves and loads the moment at `line` of `chapter`, and reads one message, in each round.
void SaveAndLoad(benchmark::State& state, const kw::DataFolder& data, int chapter, int line) {
  QTemporaryDir saves;
  kw::HeadlessGame headless{data};
  kw::Game& game = headless.game;
  kw::ResetSettings(game.settings);
  game.settings.msg_Speed = kw::kSpeedFastest;
  game.settings.play_Chapter = static_cast<int16_t>(chapter);
  game.stage.mask_Color = 0x8000FF;
  kw::Comforts comforts(game);
  comforts.SetUserFiles(std::make_unique<kw::DiskUserFiles>(saves.path()));
  game.port = &comforts;
  kw::Form1 window(game);
  window.show();
  window.tm_Start.SetEnabled(false);
  kw::Moments& moments = kw::ComfortsOf(window)->moments;
  moments.GoTo({chapter, line, game.settings.chara_Name, {}});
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
  if (!ok || window.Runner().LineNumber() != line) state.SkipWithError("not at the moment");
  const double n = static_cast<double>(state.iterations());
  state.counters["save_ms"] = benchmark::Counter(saving * 1000 / n);
  state.counters["load_ms"] = benchmark::Counter(loading * 1000 / n);
  state.counters["message_ms"] = benchmark::Counter(reading * 1000 / n);
  state.counters["save_x_message"] = saving / reading;
  state.counters["load_x_message"] = loading / reading;
}

void BM_SaveAndLoadAMomentDeepInAChapter(benchmark::State& state) {
  QTemporaryDir data;
  const int line = WriteChapter(data.path());
  SaveAndLoad(state, kw::DataFolder(data.path()), 0, line);
}

// The bundled story beside the program: the last message of chapter 3, the one with the most
// backgrounds.
void BM_SaveAndLoadTheLastMessageOfABundledChapter(benchmark::State& state) {
  const kw::DataFolder data = kw::DataFolder::OfProgram();
  constexpr int kChapter = 3;
  int last = 0;
  QFile file(QFile::decodeName(*kw::FindChapterFile(data, kChapter)));
  file.open(QIODevice::ReadOnly);
  for (int n = 1; !file.atEnd(); ++n)
    if (file.readLine().startsWith("8,")) last = n;
  SaveAndLoad(state, data, kChapter, last);
}

BENCHMARK(BM_SaveAndLoadAMomentDeepInAChapter)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndLoadTheLastMessageOfABundledChapter)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
