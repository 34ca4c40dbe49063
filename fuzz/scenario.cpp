// A scenario file played through the game's own chapter runner and file reader on the virtual
// clock, each line run by the game window's dispatcher. The first byte picks the display settings
// and the chapter; the rest is the chapter's file, in Shift_JIS, one command per line. One game
// window serves every input (see reused_window.h), and now and then a new one checks that it
// does so faithfully.

#include "fuzz/reused_window.h"
#include "scenario/chapter_runner.h"
#include "settings/numbers.h"

#include <cstdlib>

using kw::fuzz::Check;

namespace {

// Plays the chapter file of the input in `place`'s window; what the run ended with, when asked.
std::optional<kw::fuzz::RunEnd> Play(kw::fuzz::ReusedWindow& place, uint8_t first, bool tell_end) {
  using namespace kw;
  Form1& window = place.Start();
  fuzz::FuzzGame& g = place.Game();
  PlaySettings& s = g.game.settings;
  s.msg_Speed = static_cast<int16_t>(first & 3);
  s.msg_Type = static_cast<int16_t>((first >> 2) & 1);
  s.snd_Use = static_cast<int16_t>((first >> 3) & 1);
  s.play_Chapter = static_cast<int16_t>((first >> 4) % 6);
  std::optional<FatalReport> report;
  try {
    // The target is the reading: where a line waits for the player or a pause, it goes straight
    // on to the next line as the player would.
    ChapterRunner runner(g.game.sys.data);
    runner.Open(s.play_Chapter);
    const auto run = [&window, &g](const QString& line) {
      const int16_t result = window.RunCommand(line);
      Check(window.AdvanceDepth() == 0, "Advance entered from a dispatched line");
      Check(!window.Unloaded(), "the window unloaded itself");
      Check(g.clock.ModalDepth() == 0, "a modal loop left open");
      window.tm_Wait.SetEnabled(false);
      window.tm_Auto.SetEnabled(false);
      return result;
    };
    while (runner.ReadOn(run, [&window] { return window.Unloaded(); }) ==
           ChapterRunner::Stop::kWaits) {
    }
  } catch (const CaughtError& error) {
    // A clean report: the game would end here with its message.
    report = error.report;
  }
  std::optional<fuzz::RunEnd> end;
  if (tell_end) end = place.End(report);
  place.Finish();
  return end;
}

int FreshEvery() {
  const char* every = std::getenv("KW_FUZZ_FRESH_EVERY");
  const int n = every ? std::atoi(every) : 64;
  return n > 0 ? n : 64;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kw;
  fuzz::Harness& harness = fuzz::TheHarness();
  // Kept until the process ends, like the application it lives in.
  static auto* reused = new fuzz::ReusedWindow(harness.data.path());
  static const int fresh_every = FreshEvery();
  static int count = 0;
  if (size == 0) return 0;
  const QString chapter =
      QStringLiteral("/dat/") + TwoDigit(static_cast<int16_t>((data[0] >> 4) % 6));
  // Only this chapter is read; the others stay as earlier inputs left them.
  const QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  fuzz::WriteFile(harness.data.path() + chapter, file);

  const bool check = ++count % fresh_every == 0;
  const std::optional<fuzz::RunEnd> end = Play(*reused, data[0], check);
  if (check) {
    fuzz::ReusedWindow fresh(harness.data.path());
    const std::optional<fuzz::RunEnd> fresh_end = Play(fresh, data[0], true);
    if (!(*end == *fresh_end)) {
      std::fprintf(stdout, "fuzz: the reused window ended otherwise than a new one: %s\n",
                   qUtf8Printable(fuzz::RunEnd::FirstDifference(*end, *fresh_end)));
      std::fflush(stdout);
      std::abort();
    }
  }
  return 0;
}
