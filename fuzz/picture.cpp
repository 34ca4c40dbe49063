// The picture loader on arbitrary bytes, reached as the scenario reaches it: a background and
// an event picture file holding the input, shown by the stage commands.

#include "fuzz/fuzz_support.h"
#include "scenario/form1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kw;
  fuzz::Harness& harness = fuzz::TheHarness();
  static QTemporaryDir folder{fuzz::ScratchTemplate()};
  static fuzz::FuzzGame* g = [] {
    auto* game = new fuzz::FuzzGame(folder.path());
    return game;
  }();
  static Form1* window = [] {
    auto* w = new Form1(g->game);
    w->tm_Start.SetEnabled(false);
    w->show();
    return w;
  }();
  (void)harness;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz::WriteFile(folder.path() + "/img/back09", bytes);
  fuzz::WriteFile(folder.path() + "/img/ibent09", bytes);
  for (const char* line : {"3,9", "4,-9", "4,9", "4,0"}) {
    try {
      ErrorScope scope(QString::fromLatin1(line));
      window->RunCommand(QString::fromLatin1(line));
    } catch (const CaughtError& e) {
      if (e.report.kind != ErrorKind::InvalidPicture) {
        std::fprintf(stdout, "fuzz: unexpected error %d\n", ErrorKindNumber(e.report.kind));
        std::abort();
      }
    }
  }
  return 0;
}
