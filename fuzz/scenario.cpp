// A scenario file played through the game's own chapter runner and file reader on the virtual
// clock, each line run by the game window's dispatcher. The first byte picks the display settings
// and the chapter; the rest is the chapter's file, in Shift_JIS, one command per line.

#include "fuzz/fuzz_support.h"
#include "scenario/chapter_runner.h"
#include "scenario/form1.h"
#include "settings/numbers.h"

using kw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kw;
  fuzz::Harness& harness = fuzz::TheHarness();
  if (size == 0) return 0;
  fuzz::FuzzGame g(harness.data.path());
  PlaySettings& s = g.game.settings;
  s.msg_Speed = static_cast<int16_t>(data[0] & 3);
  s.msg_Type = static_cast<int16_t>((data[0] >> 2) & 1);
  s.snd_Use = static_cast<int16_t>((data[0] >> 3) & 1);
  s.play_Chapter = static_cast<int16_t>((data[0] >> 4) % 6);
  const QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QString chapter = QStringLiteral("/dat/") + TwoDigit(s.play_Chapter);
  fuzz::WriteFile(harness.data.path() + chapter, file);

  try {
    Form1 window(g.game);
    window.show();
    window.tm_Start.SetEnabled(false);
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
  } catch (const fuzz::RunTimeError&) {
    // A clean report: the game would end here with its message.
  }
  // The next input finds the harness's own chapter again.
  fuzz::WriteFile(harness.data.path() + chapter, "8,1,A,x\r\n");
  return 0;
}
