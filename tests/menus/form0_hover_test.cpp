#include "menus/dialog_player.h"
#include "menus/form0.h"
#include "menus/picture_button.h"
#include "support/game_fixture.h"

namespace kw::test {
namespace {

using Form0HoverTest = GameFixture;

// Each button in turn: the pointer comes onto its picture, then steps off it onto the title
// picture just beside it, and no highlight is left anywhere.
TEST_F(Form0HoverTest, EachHighlightClearsWhenThePointerStepsOffOntoTheBackground) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("5"));  // all five buttons offered
  Form0 title(game);
  title.show();
  using Member = Form0::Button Form0::*;
  struct Case {
    const char* name;
    Member button;
    QPoint beside;  // on the client area, a few pixels off the button's picture
  };
  const Case cases[] = {
      {"new game", &Form0::pic_new, {116, 125}},   {"continue", &Form0::pic_load, {184, 153}},
      {"end", &Form0::pic_end, {150, 203}},        {"version", &Form0::pic_info, {225, 289}},
      {"profile", &Form0::pic_aboutnn, {50, 277}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Form0::Button& button = title.*c.button;
    ASSERT_EQ(title.client()->childAt(c.beside), nullptr);
    PointAt(button[0]);
    ASSERT_FALSE(button[1]->isHidden());
    PointAt(title.client(), c.beside);
    for (const Case& other : cases) EXPECT_TRUE((title.*other.button)[1]->isHidden()) << other.name;
  }
}

}  // namespace
}  // namespace kw::test
