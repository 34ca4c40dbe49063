// A scenario file run line by line through the game window's dispatcher on the virtual clock.
// The first byte picks the display settings and the chapter; the rest is the file, in
// Shift_JIS, one command per line.

#include "fuzz/fuzz_support.h"
#include "platform/sjis.h"
#include "scenario/form1.h"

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

  try {
    Form1 window(g.game);
    window.show();
    // The target is the reader: it hands each line to the dispatcher and, where a line waits
    // for the player or a pause, goes straight on to the next as the player would.
    window.tm_Start.SetEnabled(false);
    int number = 0;
    for (const QByteArray& raw : file.split('\n')) {
      QByteArray bytes = raw;
      if (bytes.endsWith('\r')) bytes.chop(1);
      const QString line = DecodeCp932(bytes);
      ErrorScope scope(ErrorScope::ScenarioLine(QStringLiteral("dat\\00"), ++number, line));
      window.RunCommand(line);
      Check(window.AdvanceDepth() == 0, "Advance entered from a dispatched line");
      Check(!window.Unloaded(), "the window unloaded itself");
      window.tm_Wait.SetEnabled(false);
      window.tm_Auto.SetEnabled(false);
      Check(g.clock.ModalDepth() == 0, "a modal loop left open");
    }
  } catch (const fuzz::RunTimeError&) {
    // A clean report: the game would end here with its message.
  }
  return 0;
}
