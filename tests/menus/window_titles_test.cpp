#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QWindow>

namespace kw::test {
namespace {

using WindowTitles = GameFixture;

// The task bar and the window list name every window of the game by the game's title, never by
// the program's file name, also where no title bar shows it.
TEST_F(WindowTitles, EveryWindowCarriesTheGamesTitle) {
  Form0 title(game);
  Form1 window(game);
  Form2 settings(game);
  Form4 chapters(game);
  Form5 profile;
  for (QWidget* w :
       std::initializer_list<QWidget*>{&title, &window, &settings, &chapters, &profile}) {
    w->show();
    EXPECT_EQ(w->windowHandle()->title(), "ミルトワ パレッタ") << w->metaObject()->className();
    w->hide();
  }
}

}  // namespace
}  // namespace kw::test
