#include "game.h"
#include "menus/assets.h"
#include "menus/form0.h"
#include "platform/real_clock.h"
#include "platform/runtime_error.h"
#include "platform/sdl_sound.h"
#include "port/comforts.h"
#include "window_look.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kw::InstallWindowLook();

  kw::RealClock clock;
  kw::SdlSound sound;
  kw::IniSettingsStore store;
  kw::SetFatalPresenter(kw::MessageBoxPresenter(clock, kw::kGameTitle));
  kw::Game game{{clock, sound, store, kw::DataFolder::OfProgram()}, {}, {}};
  kw::Comforts comforts(game);
  game.port = &comforts;

  // The title menu stays for the whole run; its end button ends the process by itself.
  kw::Form0 title(game);
  title.show();
  return app.exec();
}
