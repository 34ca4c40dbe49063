// The settings file as another program, an edited file or a broken disk may leave it, read
// through the game's own store on a real file by the title menu's load and the chapter select,
// and carried through a message and the display settings dialog. The input is the whole file.

#include "fuzz/fuzz_support.h"
#include "menus/form0.h"
#include "menus/form4.h"
#include "scenario/form1.h"
#include "settings/numbers.h"

using kw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kw;
  fuzz::Harness& harness = fuzz::TheHarness();
  QTemporaryDir config{fuzz::ScratchTemplate()};
  fuzz::WriteFile(config.path() + QStringLiteral("/kw_pellimor/kw_pellimor.ini"),
                  QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  IniSettingsStore store(config.path());
  fuzz::FuzzGame g(harness.data.path(), &store);

  PlaySettings& s = g.game.settings;
  try {
    { Form0 title(g.game); }
    { Form4 select(g.game); }
    s.play_Chapter = ReadChapterNo(g.store);
    LoadSettings(s, g.store);
    Form1 window(g.game);
    window.show();
    window.tm_Start.SetEnabled(false);
    window.RunCommand(QStringLiteral("8,1,＠,あいう,xyz"));
    // A stage click: the dialog opens over the waiting message and its OK stores the settings.
    window.main_Click();
    Check(!window.Unloaded(), "the window unloaded itself");
  } catch (const CaughtError&) {
    return 0;
  }
  // What the dialog stored reads back as the values the game played with, in this run and, when
  // the store could save (a file it cannot read it leaves as it was), in the next one.
  QFile file(config.path() + QStringLiteral("/kw_pellimor/kw_pellimor.ini"));
  const bool saved = file.open(QIODevice::ReadOnly) &&
                     file.readAll() != QByteArray(reinterpret_cast<const char*>(data),
                                                  static_cast<qsizetype>(size));
  for (int run = 0; run < (saved ? 2 : 1); ++run) {
    IniSettingsStore next(config.path());
    PlaySettings again;
    LoadSettings(again, run == 0 ? g.store : static_cast<SettingsStore&>(next));
    Check(again.chara_Name == s.chara_Name && again.msg_Speed == s.msg_Speed &&
              again.msg_Type == s.msg_Type && again.msg_Timer == s.msg_Timer &&
              again.snd_Use == s.snd_Use,
          "stored settings do not read back");
  }
  return 0;
}
