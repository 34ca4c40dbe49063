// What skip pays for each message it passes over: the message drawn whole and brought to the
// screen once, against the same message typed at the fastest speed, where each character's cell
// is brought to the screen on its own. Processor time, per message. Then a chapter skipped from
// its first message to its end in a game window with the port's comforts over the store's real
// file, processor time of the whole process per message (the store's writer too) against the
// hurried message alone, with the writes of the store it made on the way.
#include "bench/stored_chapter.h"
#include "bench/typed_message.h"
#include "port/comforts/comforts.h"

#include <QKeyEvent>

namespace {

// A listener that only asks for a hurry, as skip does.
class Hurrying final : public kw::Form1Listener {
 public:
  bool Hurry() const override { return true; }
};

double HurriedMessageMs(int messages) {
  Hurrying hurry;
  return TypedMessageMs(messages, &hurry);
}

void BM_HurriedMessage(benchmark::State& state) {
  CountAgainstTyping(state, "hurried_ms", HurriedMessageMs);
}

BENCHMARK(BM_HurriedMessage)->Iterations(3)->Unit(benchmark::kMillisecond);

// Counts the writes that reach the store, and the places among them.
class CountingStore final : public kw::SettingsStore {
 public:
  explicit CountingStore(kw::SettingsStore& below) : below_(below) {}
  QString Read(const QString& app, const QString& section, const QString& key,
               const QString& default_value) const override {
    return below_.Read(app, section, key, default_value);
  }
  void Write(const QString& app, const QString& section, const QString& key,
             const QString& value) override {
    WriteAll(app, section, {{key, value}});
  }
  void WriteAll(const QString& app, const QString& section, const Entries& entries) override {
    ++writes;
    for (const auto& [key, value] : entries)
      if (section == kw::kResumeSection && key == kw::kResumeLine.Key() && !value.isEmpty())
        ++places;
    below_.WriteAll(app, section, entries);
  }
  QString Location(const QString& app) const override { return below_.Location(app); }

  int writes = 0;
  int places = 0;

 private:
  kw::SettingsStore& below_;
};

constexpr int kSkippedMessages = 1000;

struct SkippedChapter {
  double ms_per_message = 0;
  int writes = 0;
  int places = 0;
};

// The store's file written on the window's thread, or handed to the store's writer.
SkippedChapter SkipAChapter(bool written_behind) {
  StoredChapter stored(1, QStringLiteral("8,") + kStoryMessage, kSkippedMessages, written_behind);
  CountingStore store(stored.Store());
  kw::HeadlessGame headless(kw::DataFolder(stored.data.path()), &store);
  kw::Game& game = headless.game;
  kw::Comforts comforts(game);
  game.port = &comforts;
  kw::ResetSettings(game.settings);
  game.settings.play_Chapter = 1;
  kw::Form1 window(game);
  window.show();
  headless.clock.Advance(100);
  if (stored.behind) stored.behind->Finish();
  const int writes_before = store.writes;
  const int places_before = store.places;
  const double start = ProcessorMs();
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  kw::ComfortsOf(window)->KeyPressed(ctrl, false);
  for (int i = 0; i < 100 * kSkippedMessages && !window.tm_Next.Enabled(); ++i)
    headless.clock.Advance(kw::Skip::kBeatMs);
  if (stored.behind) stored.behind->Finish();
  SkippedChapter skipped;
  skipped.ms_per_message = (ProcessorMs() - start) / kSkippedMessages;
  skipped.writes = store.writes - writes_before;
  skipped.places = store.places - places_before;
  window.close();
  return skipped;
}

void BM_SkipAChapter(benchmark::State& state) {
  double hurried = 0;
  SkippedChapter skipped;
  for (auto _ : state) {
    hurried = HurriedMessageMs(200);
    skipped = SkipAChapter(state.range(0) != 0);
  }
  state.counters["hurried_ms"] = hurried;
  state.counters["skip_ms"] = skipped.ms_per_message;
  state.counters["x_hurried"] = skipped.ms_per_message / hurried;
  state.counters["store_writes"] = skipped.writes;
  state.counters["places_kept"] = skipped.places;
}

BENCHMARK(BM_SkipAChapter)
    ->ArgName("written_behind")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
