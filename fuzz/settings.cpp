// The stored settings as another program or an edited file may leave them, read by the title
// menu's load and the chapter select and carried through a message and the display settings
// dialog. The input is one value per line for
// Chapter_no, Chara_nm, Message_speed, Message_type, Message_timer and Sound_use, in UTF-8; a
// line of a single DEL byte leaves that key absent.

#include "fuzz/fuzz_support.h"
#include "menus/form0.h"
#include "menus/form4.h"
#include "scenario/form1.h"
#include "settings/numbers.h"

using kw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kw;
  fuzz::Harness& harness = fuzz::TheHarness();
  fuzz::FuzzGame g(harness.data.path());
  const QStringList keys = {"Chapter_no",   "Chara_nm",      "Message_speed",
                            "Message_type", "Message_timer", "Sound_use"};
  const QList<QByteArray> values =
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n');
  for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
    if (values[i] == "\x7f") continue;
    g.store.Write("kw_pellimor", "setting", keys[i], QString::fromUtf8(values[i]));
  }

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
  } catch (const fuzz::RunTimeError&) {
    return 0;
  }
  // What the dialog stored reads back as the values the game played with.
  PlaySettings again;
  LoadSettings(again, g.store);
  Check(again.chara_Name == s.chara_Name && again.msg_Speed == s.msg_Speed &&
            again.msg_Type == s.msg_Type && again.msg_Timer == s.msg_Timer &&
            again.snd_Use == s.snd_Use,
        "stored settings do not read back");
  return 0;
}
