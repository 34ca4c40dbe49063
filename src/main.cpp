#include "game.h"
#include "platform/fonts.h"
#include "platform/real_clock.h"
#include "platform/runtime_error.h"
#include "platform/sdl_sound.h"
#include "scenario/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kw::InstallFontSubstitutes();

  kw::RealClock clock;
  kw::SdlSound sound;
  kw::IniSettingsStore store;
  kw::SetFatalPresenter(kw::MessageBoxPresenter(clock));
  kw::Game game{{clock, sound, store, kw::DataFolder::OfProgram()}, {}, {}};

  // Until the title menu exists the program starts a new game at once.
  kw::ResetSettings(game.settings);
  {
    kw::Form1 window(game);
    clock.ShowModal(window);
  }
  return 0;
}
