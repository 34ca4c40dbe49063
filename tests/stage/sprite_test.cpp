/*
 * Checks how a character code becomes a picture file name, how a code is looked up in the stage
 * globals, and how the B command fills the list and the sprite surfaces together. The fixture
 * writes one small picture per code with the code in its red channel, so reading back one pixel
 * tells which file a surface received. The failing lists run in death tests, which match the exit
 * code and the error text.
 */
#include "stage/module1.h"
#include "stage/pictures.h"

namespace kw::test {
namespace {

TEST(SpriteFileName, EveryRangeHasItsPrefixAndOffset) {
  // The number in the name restarts at the first code of a range, except for oe, which counts from
  // 84: 85 gives oe01 and 99 gives oe15. Past 199 it simply grows to three digits.
  const std::pair<int16_t, const char*> cases[] = {
      {0, "ed00"},  {5, "ed05"},   {39, "ed39"},  {40, "oa00"},   {49, "oa09"}, {50, "ob00"},
      {69, "ob19"}, {70, "oc00"},  {79, "oc09"},  {80, "od00"},   {84, "od04"}, {85, "oe01"},
      {99, "oe15"}, {100, "rf00"}, {199, "rf99"}, {250, "rf150"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(SpriteFileName(code), name) << code;
}

TEST(SpriteSlot, FindsTheLowestIndexOrOnePastTheList) {
  StageGlobals g;
  g.sprite_Code = {7, 7, 3};
  // sprite_Last is the highest valid index, so 1 hides the 3 stored at index 2.
  g.sprite_Last = 1;
  EXPECT_EQ(SpriteSlot(g, 7), 0);
  EXPECT_EQ(SpriteSlot(g, 3), 2);  // beyond the list: not found, one past it
  // -1 marks the empty list, so one past it is index 0.
  g.sprite_Last = -1;
  EXPECT_EQ(SpriteSlot(g, 7), 0);
}

// Each code's picture is a small solid square of its own colour.
QRgb CodeColour(int code) {
  return qRgb(code % 256, 100, 50);
}

class SpriteCommand : public StageFixture {
 protected:
  void WriteSprite(int16_t code) {
    WritePicture(SpriteFileName(code), MakeImage(4, 4, [&](int, int) { return CodeColour(code); }),
                 "gif");
  }
  // Which code's picture surface i shows; -1 when it shows none.
  int Shown(int i) {
    const Surface& s = *Window().stage.chara[i];
    if (!s.picture) return -1;
    // The picture is 4 x 4, so this point lies outside it and must still be white.
    EXPECT_EQ(s.Image().pixel(10, 10), qRgb(255, 255, 255));
    return qRed(s.Image().pixel(0, 0));
  }
  const StageGlobals& stage() const { return game.stage; }
};

TEST_F(SpriteCommand, LoadsEachListedCodeAndKeepsAbsoluteValues) {
  for (int16_t code : {12, 40, 85}) WriteSprite(code);
  EXPECT_EQ(Window().RunCommand("B,12,-40,85"), 0);
  EXPECT_EQ(stage().sprite_Last, 2);
  EXPECT_EQ(stage().sprite_Code[0], 12);
  EXPECT_EQ(stage().sprite_Code[1], 40);
  EXPECT_EQ(stage().sprite_Code[2], 85);
  EXPECT_EQ(Shown(0), 12);
  EXPECT_EQ(Shown(1), 40);
  EXPECT_EQ(Shown(2), 85);
  EXPECT_EQ(Shown(3), -1);
}

TEST_F(SpriteCommand, ShorterListLeavesTheEntriesAboveIt) {
  for (int16_t code : {1, 2, 3, 4}) WriteSprite(code);
  Window().RunCommand("B,1,2,3");
  EXPECT_EQ(SpriteSlot(stage(), 9), 3);
  Window().RunCommand("B,4");
  EXPECT_EQ(stage().sprite_Last, 0);
  EXPECT_EQ(stage().sprite_Code[1], 2);
  EXPECT_EQ(stage().sprite_Code[2], 3);
  EXPECT_EQ(Shown(1), 2);
  EXPECT_EQ(SpriteSlot(stage(), 3), 1);  // one past the new list, where code 2 still is
}

TEST_F(SpriteCommand, EmptyListLoadsNothing) {
  Window().RunCommand("B,");
  EXPECT_EQ(stage().sprite_Last, -1);
  EXPECT_EQ(Shown(0), -1);
  EXPECT_EQ(SpriteSlot(stage(), 12), 0);
}

TEST_F(SpriteCommand, TwentyOneCodesFillEverySpriteSurface) {
  QString line = "B";
  for (int code = 0; code <= 20; ++code) {
    WriteSprite(static_cast<int16_t>(code));
    line += "," + QString::number(code);
  }
  Window().RunCommand(line);
  EXPECT_EQ(stage().sprite_Last, 20);
  EXPECT_EQ(Shown(20), 20);
  EXPECT_EQ(Shown(21), -1);
}

using SpriteCommandDeathTest = SpriteCommand;

TEST_F(SpriteCommandDeathTest, BadListsEndTheProgramAfterTheEarlierItems) {
  // The 22nd code has no picture file: reaching the subscript error shows it is never loaded,
  // and the earlier 21 (all present) were.
  QString line = "B";
  for (int code = 0; code <= 21; ++code) {
    if (code <= 20) WriteSprite(static_cast<int16_t>(code));
    line += "," + QString::number(code);
  }
  WriteSprite(12);
  Window();
  EXPECT_EXIT(Window().RunCommand(line), ::testing::ExitedWithCode(1), "subscript out of range");
  // A trailing comma leaves an empty second item, which is an error, while "B," alone is an empty
  // list.
  EXPECT_EXIT(Window().RunCommand("B,12,"), ::testing::ExitedWithCode(1), "type mismatch");
  // -32768 has no positive counterpart in 16 bits, so its absolute value cannot be stored.
  EXPECT_EXIT(Window().RunCommand("B,-32768"), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(Window().RunCommand("B,12,99"), ::testing::ExitedWithCode(1),
              R"(file not found.*img\\oe15)");
}

}  // namespace
}  // namespace kw::test
