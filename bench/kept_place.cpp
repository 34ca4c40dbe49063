// What keeping the place costs the window's thread at each message that waits: the check of the
// chapter's lines up to it and the write of the store's file (a lock, a temporary file, a sync
// and a rename), against typing the message itself at the fastest speed, measured in the same
// round (x_message). The file is written on the window's thread (written_through) or handed to
// the store's writer (written_behind). The chapter is 10,000 messages long, so a check that read
// the file from its start each time would show.
#include "bench/bench_support.h"
#include "bench/stored_chapter.h"
#include "port/saves/resume.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"

#include <chrono>

namespace {

constexpr int kMessages = 10000;

void BM_KeepThePlaceAtEachMessage(benchmark::State& state) {
  const QString text = QStringLiteral("時計の町へようこそ。今日は星祭りの二日前です。");
  StoredChapter stored(0, QStringLiteral("8,1,リコ,") + text, kMessages, state.range(0) != 0);
  kw::HeadlessGame headless(kw::DataFolder(stored.data.path()), &stored.Store());
  kw::Game& game = headless.game;
  kw::ResetSettings(game.settings);
  game.settings.msg_Speed = kw::kSpeedFastest;
  kw::Form1 window(game);
  window.show();
  window.tm_Start.SetEnabled(false);
  kw::Resume resume(window, game);
  resume.ChapterOpened(0);
  const QString payload = QStringLiteral("1,リコ,") + text;

  double keeping = 0;
  double typing = 0;
  int line = 0;
  for (auto _ : state) {
    if (++line > kMessages) {
      resume.ChapterOpened(0);
      line = 1;
    }
    auto start = std::chrono::steady_clock::now();
    window.message.msg1_image.Cls();
    window.ShowMessage(payload);
    auto middle = std::chrono::steady_clock::now();
    kw::ShownMessage shown;
    shown.line = line;
    shown.waits = true;
    resume.MessageShown(shown);
    const auto end = std::chrono::steady_clock::now();
    typing += std::chrono::duration<double>(middle - start).count();
    keeping += std::chrono::duration<double>(end - middle).count();
  }
  state.counters["keep_ms"] = benchmark::Counter(keeping * 1000 / state.iterations());
  state.counters["message_ms"] = benchmark::Counter(typing * 1000 / state.iterations());
  state.counters["x_message"] = keeping / typing;
}

BENCHMARK(BM_KeepThePlaceAtEachMessage)
    ->ArgName("written_behind")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
