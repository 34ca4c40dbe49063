// What a translation costs for each message that waits: the bundled prologue read through at the
// fastest speed in a game window with the port's comforts, each message advanced at once as it
// waits, played as written (the baseline) and in the English translation the tests ship, whose
// messages are laid out in proportional rows. Processor time per waiting message; the ratio
// (x_written) is the figure.
#include "bench/bench_support.h"
#include "port/comforts.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"
#include "settings/stored_keys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The story beside the benchmark program, with the translation beside its chapters.
class StoryWithTranslation {
 public:
  StoryWithTranslation() {
    const QString story = QCoreApplication::applicationDirPath();
    for (const char* folder : {"dat", "img", "snd"})
      QFile::link(story + "/" + folder, folder_.path() + "/" + folder);
    QDir(folder_.path()).mkpath("tl");
    QFile::copy(QStringLiteral(KW_SOURCE_DIR "/tests/data/tl/en.po"), folder_.path() + "/tl/en.po");
  }
  kw::DataFolder Data() const { return kw::DataFolder(folder_.path()); }

 private:
  QTemporaryDir folder_;
};

struct Read {
  double ms_per_message = 0;
  int messages = 0;
};

Read ReadThePrologue(const StoryWithTranslation& story, bool translated) {
  kw::MemorySettingsStore store;
  if (translated) kw::WriteStored(store, kw::kTextLanguage, QStringLiteral("en"));
  kw::HeadlessGame headless(story.Data(), &store);
  kw::Game& game = headless.game;
  kw::Comforts comforts(game);
  game.port = &comforts;
  kw::ResetSettings(game.settings);
  game.settings.msg_Speed = kw::kSpeedFastest;
  // The name entry and the settings dialog are answered as they open.
  headless.clock.SetIdleHook([] { return kw::AnswerShownDialog(QStringLiteral("Mina")); });
  kw::Form1 window(game);
  window.show();
  headless.clock.Advance(100);
  Read read;
  double spent = 0;
  for (int i = 0; i < 20000 && !window.tm_Next.Enabled() && !window.Unloaded(); ++i) {
    if (window.lbl_Next->isHidden()) {
      headless.clock.Advance(50);
      continue;
    }
    const double start = ProcessorMs();
    window.lbl_Next_Click();
    spent += ProcessorMs() - start;
    ++read.messages;
  }
  headless.clock.SetIdleHook({});
  read.ms_per_message = read.messages ? spent / read.messages : -1;
  return read;
}

void BM_TranslatedMessage(benchmark::State& state) {
  const StoryWithTranslation story;
  std::vector<double> written, translated;
  int messages = 0;
  for (auto _ : state) {
    written.push_back(ReadThePrologue(story, false).ms_per_message);
    const Read read = ReadThePrologue(story, true);
    translated.push_back(read.ms_per_message);
    messages = read.messages;
  }
  state.counters["messages"] = messages;
  state.counters["written_ms"] = Median(written);
  state.counters["translated_ms"] = Median(translated);
  state.counters["x_written"] = Median(translated) / Median(written);
}

BENCHMARK(BM_TranslatedMessage)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
