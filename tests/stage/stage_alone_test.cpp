#include "stage/pictures.h"
#include "stage/stage.h"

namespace kw::test {
namespace {

using StageAlone = StageFixture;

// The stage composes without a game window: a background, a character in the middle slot, its
// mirror image on the right, then the right slot emptied again.
TEST_F(StageAlone, ComposesWithoutAGameWindow) {
  const QRgb sky = qRgb(10, 80, 160), coat = qRgb(200, 30, 30);
  WritePicture("back01", MakeImage(600, 400, [&](int, int) { return sky; }), "bmp");
  // ed12 is the code 12: the coat on its left half, the key colour on its right half.
  WritePicture("ed12", MakeImage(200, 400, [&](int x, int) { return x < 100 ? coat : kKey; }),
               "bmp");
  Stage stage(game.sys.data, game.stage);
  int shown = 0;
  stage.main_image.SetRefreshHandler([&shown] { ++shown; });

  stage.ShowBackground(1);
  stage.LoadSprites(QStringLiteral("12"));
  stage.ShowCharacter(1, 12);
  stage.ShowCharacter(2, -12);
  const auto composed = [&](int x, int) {
    if (x >= 200 && x < 300) return coat;  // the middle slot's left half
    if (x >= 500) return coat;             // mirrored: the right slot's right half
    return sky;
  };
  EXPECT_TRUE(RegionIs(stage.main_image.Image(), {0, 0, 600, 400}, composed));
  stage.ShowCharacter(2, 0);
  EXPECT_TRUE(
      RegionIs(stage.main_image.Image(), {400, 0, 200, 400}, [&](int, int) { return sky; }));
  EXPECT_EQ(shown, 4);  // each composition is shown once
  // Layers the scene never drew into hold no pixels yet.
  EXPECT_FALSE(stage.view.Made());
  for (size_t i = 1; i < stage.chara.size(); ++i) EXPECT_FALSE(stage.chara[i]->Made()) << i;
  EXPECT_TRUE(stage.chara[0]->Made());
}

}  // namespace
}  // namespace kw::test
