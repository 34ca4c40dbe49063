/*
 * Runs scenario lines through the game window and compares the composed stage, pixel by pixel,
 * with what its layers should give. The fixture writes the pictures, Run sends the lines, and
 * Stage compares an area of main_image with a colour function such as Back, Event3 or Slot.
 * Layers, sprite list and sprite surfaces carry over from line to line within a test, so the order
 * of the lines is part of each case.
 */
#include "stage/pictures.h"
#include "support/native_files.h"

#include <QFile>
#include <QLabel>

#include <sys/stat.h>

#include <cstdio>

namespace kw::test {
namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kOrange = qRgb(250, 150, 0);
const QRgb kPurple = qRgb(120, 0, 160);
const QRgb kSky = qRgb(40, 160, 200);

// The background shows every column and row apart, so a shifted or mirrored copy is caught.
QRgb Back(int x, int y) {
  // Red repeats every 256 columns, so blue adds the block number: column 10 gives red 10 and blue
  // 40, column 266 gives red 10 and blue 41.
  return qRgb(x & 0xFF, y & 0xFF, 40 + x / 256);
}
// Event picture 3: orange above, key colour below.
QRgb Event3(int, int y) {
  return y < 200 ? kOrange : kKey;
}
// Character 12: four bands, the second of the key colour.
QRgb Character(int x, int) {
  if (x < 50) return qRgb(220, 0, 0);
  if (x < 100) return kKey;
  if (x < 150) return qRgb(0, 220, 0);
  return qRgb(0, 0, 220);
}

using Pixel = std::function<QRgb(int, int)>;

// What a slot at `left` shows: the character over the background, mirrored or not.
Pixel Slot(int left, bool mirrored) {
  return [=](int x, int y) {
    // The character is read at slot coordinates, the background at stage coordinates. Mirrored at
    // left = 200, x = 200 reads character column 199, and the key band 50 to 99 lands on x = 300
    // to 349.
    const QRgb c = Character(mirrored ? 199 - (x - left) : x - left, y);
    return c == kKey ? Back(x, y) : c;
  };
}

Pixel Solid(QRgb colour) {
  return [=](int, int) { return colour; };
}

class StageCommands : public StageFixture {
 protected:
  // ibent04, oa00 and oa01 are smaller than the area they are shown in, which lets the tests tell
  // stretching from drawing at the picture's own size.
  StageCommands() {
    WritePicture("back07", MakeImage(600, 400, Back), "bmp");
    WritePicture("back-05", MakeImage(600, 400, Solid(kPurple)), "bmp");
    WritePicture("ibent02", MakeImage(600, 400, Solid(kPurple)), "gif");
    WritePicture("ibent03", MakeImage(600, 400, Event3), "gif");
    WritePicture("ibent04", MakeImage(300, 200, Solid(kSky)), "jpg");
    WritePicture("ed12", MakeImage(200, 400, Character), "gif");
    WritePicture("oa00", MakeImage(4, 4, Solid(kOrange)), "bmp");
    WritePicture("oa01", MakeImage(120, 300, Solid(kSky)), "bmp");
  }

  // A failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
  void Run(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ASSERT_EQ(Window().RunCommand(line), 0) << line;
  }

  ::testing::AssertionResult Stage(const QRect& area, const Pixel& expected, int tolerance = 0) {
    return RegionIs(Window().stage.main_image.Image(), area, expected, tolerance);
  }
  static QRect SlotRect(int slot) { return {slot * 200, 0, 200, 400}; }
  static QRect Whole() { return {0, 0, 600, 400}; }
};

TEST_F(StageCommands, BackgroundBlackAndWhiteStages) {
  Run({"3,7"});
  EXPECT_TRUE(Stage(Whole(), Back));
  Run({"3,-1"});
  EXPECT_TRUE(Stage(Whole(), Solid(kBlack)));
  // The black stage is painted on main_image alone; the background layer still holds picture 7.
  EXPECT_TRUE(RegionIs(Window().stage.back.Image(), Whole(), Back));
  Run({"3,0"});
  EXPECT_TRUE(Stage(Whole(), Solid(kWhite)));
  // Only -1 is the black stage. Another negative number keeps its sign in the file name, here
  // back-05.
  Run({"3,-5"});
  EXPECT_TRUE(Stage(Whole(), Solid(kPurple)));
}

TEST_F(StageCommands, CharacterOnBlackStageBringsBackItsColumnOfTheOldBackground) {
  // Commands 5, 6 and 7 address slots 0, 1 and 2, so "6,0" empties the middle one and repaints it
  // from the background layer.
  Run({"3,7", "3,-1", "6,0"});
  EXPECT_TRUE(Stage(SlotRect(1), Back));
  EXPECT_TRUE(Stage(SlotRect(0), Solid(kBlack)));
  EXPECT_TRUE(Stage(SlotRect(2), Solid(kBlack)));
}

TEST_F(StageCommands, EventPictureAloneOverTheBackgroundAndGone) {
  Run({"3,7", "4,3"});
  EXPECT_TRUE(Stage(Whole(), Event3));
  // The sign picks the mode for the same file: 3 shows the picture alone, key colour included, and
  // -3 lets the background through where the key colour is.
  Run({"4,-3"});
  EXPECT_TRUE(Stage(Whole(), [](int x, int y) { return y < 200 ? kOrange : Back(x, y); }));
  Run({"4,0"});
  EXPECT_TRUE(Stage(Whole(), Back));
  EXPECT_TRUE(Window().stage.view.picture);
}

// The decoded background file is let go once its pixels are in the background layer, which
// alone the stage composes from again.
TEST_F(StageCommands, BackgroundLayerKeepsNoPictureObjectBesideItsPixels) {
  Run({"3,-5", "3,7"});
  EXPECT_FALSE(Window().stage.back.picture);
  Run({"4,-3", "4,0"});
  EXPECT_TRUE(Stage(Whole(), Back));
}

TEST_F(StageCommands, SmallJpegEventIsShownAtItsSizeAloneAndStretchedOverTheBackground) {
  Run({"3,7", "4,4"});
  // JPEG does not keep colours exactly, hence the tolerance of 8. The right half lies outside the
  // 300 x 200 picture and can be compared exactly.
  EXPECT_TRUE(Stage({0, 0, 300, 200}, Solid(kSky), 8));
  EXPECT_TRUE(Stage(
      Whole(), [](int x, int y) { return x < 300 && y < 200 ? kSky : kWhite; }, 8));
  EXPECT_TRUE(Stage({300, 0, 300, 400}, Solid(kWhite)));
  Run({"4,-4"});
  EXPECT_TRUE(Stage(Whole(), Solid(kSky), 8));
}

TEST_F(StageCommands, CharacterSlotsPlainMirroredAndEmpty) {
  // "4,2" paints the whole stage purple first, so a slot that was repainted from the background
  // differs from one left alone.
  Run({"B,12", "3,7", "4,2", "5,12"});
  EXPECT_TRUE(Stage(SlotRect(0), Slot(0, false)));
  EXPECT_TRUE(Stage({200, 0, 400, 400}, Solid(kPurple)));
  Run({"6,-12"});
  EXPECT_TRUE(Stage(SlotRect(0), Slot(0, false)));
  EXPECT_TRUE(Stage(SlotRect(1), Slot(200, true)));
  EXPECT_TRUE(Stage(SlotRect(2), Solid(kPurple)));
  Run({"7,0"});
  EXPECT_TRUE(Stage(SlotRect(0), Slot(0, false)));
  EXPECT_TRUE(Stage(SlotRect(1), Slot(200, true)));
  EXPECT_TRUE(Stage(SlotRect(2), Back));

  // A whole-stage event picture and its removal leave no character behind.
  Run({"7,12", "4,2"});
  EXPECT_TRUE(Stage(Whole(), Solid(kPurple)));
  Run({"4,0"});
  EXPECT_TRUE(Stage(Whole(), Back));
}

// Code 41's picture is 120 x 300, smaller than the slot both ways.
TEST_F(StageCommands, SmallerCharacterFillsItsSlotPlainButKeepsItsOwnSizeMirrored) {
  Run({"B,41", "3,7", "4,2", "6,41"});
  EXPECT_TRUE(Stage(SlotRect(1), Solid(kSky)));
  Run({"6,-41"});
  // The mirrored picture starts at the slot's left edge and covers x = 200 to 319 and y = 0 to
  // 299; the rest of the slot shows the background.
  const QRect own(200, 0, 120, 300);
  EXPECT_TRUE(
      Stage(SlotRect(1), [&](int x, int y) { return own.contains(x, y) ? kSky : Back(x, y); }));
  EXPECT_TRUE(Stage(SlotRect(0), Solid(kPurple)));
  EXPECT_TRUE(Stage(SlotRect(2), Solid(kPurple)));
}

// Code 0 names no character, even when the surface that code 0 would find holds one.
TEST_F(StageCommands, ZeroEmptiesTheSlotWhateverTheSpriteSurfacesHold) {
  struct Case {
    const char* what;
    std::vector<const char*> lists;
  };
  const Case cases[] = {
      {"a shorter list after a longer one", {"B,12,40", "B,12"}},  // surface 1 holds code 40
      {"an empty list after one character", {"B,12", "B,"}},       // surface 0 holds code 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* list : c.lists) Run({list});
    // With purple over the whole stage beforehand, each of the three zeros has to restore its own
    // column for the comparison to hold.
    Run({"3,7", "4,2", "5,0", "6,0", "7,0"});
    EXPECT_TRUE(Stage(Whole(), Back));
  }
}

TEST_F(StageCommands, CharacterOverAnEventPictureRestoresOnlyItsColumn) {
  // The key band of the character shows the background layer, not the event picture that was there
  // before.
  Run({"B,12", "3,7", "4,3", "6,12"});
  EXPECT_TRUE(Stage(SlotRect(1), Slot(200, false)));
  EXPECT_TRUE(Stage(SlotRect(0), Event3));
  EXPECT_TRUE(Stage(SlotRect(2), Event3));
}

TEST_F(StageCommands, CodeOutsideTheListPaintsTheSurfaceOnePastIt) {
  Run({"B,12,40", "3,7", "7,99"});  // surface 2 never received a picture
  EXPECT_TRUE(Stage(SlotRect(2), Back));
  // The list is now 12 alone, so 40 is not found and the lookup gives index 1, where the longer
  // list left code 40's picture.
  Run({"B,12", "5,40"});
  EXPECT_TRUE(Stage(SlotRect(0), Solid(kOrange)));  // code 40's picture, stretched to the slot
  Run({"B,", "6,40"});  // after an empty list one past it is surface 0, which holds code 12
  EXPECT_TRUE(Stage(SlotRect(1), Slot(200, false)));
}

TEST_F(StageCommands, ClearBlanksStageAndMessageButKeepsTheBackground) {
  Run({"3,7"});
  Window().msg0->setText("Speaker");
  Window().message.msg1_image.Image().fill(qRgb(64, 64, 64));
  Run({"A"});
  EXPECT_TRUE(Stage(Whole(), Solid(kBlack)));
  EXPECT_EQ(Window().msg0->text(), "");
  EXPECT_TRUE(RegionIs(Window().message.msg1_image.Image(), {0, 0, 569, 81}, Solid(kWhite)));
  // Emptying a slot repaints it from the background layer, which shows that "A" left that layer
  // intact.
  Run({"5,0"});
  EXPECT_TRUE(Stage(SlotRect(0), Back));
}

TEST_F(StageCommands, EachCompositionReachesTheStageInOneRefreshAndOnlySlotsAndClearLetEventsRun) {
  struct Case {
    const char* line;
    int refreshes;
    bool events;
  };
  const Case cases[] = {
      {"3,7", 1, false},  {"4,3", 1, false},  {"4,-3", 1, false}, {"4,0", 1, false},
      {"3,-1", 0, false}, {"6,-12", 1, true}, {"5,0", 1, true},   {"A", 0, true},
  };
  Run({"B,12"});
  for (const Case& c : cases) {
    std::vector<QImage> shown;
    // Each refresh stores a copy of the stage. The last copy must equal the final image, so
    // nothing may be drawn after the refresh.
    Window().stage.main_image.SetRefreshHandler(
        [&] { shown.push_back(Window().stage.main_image.Image().copy()); });
    bool ran = false;
    // This timer is due at once, but it fires during the command only if the command lets events
    // run.
    clock.After(0, [&] { ran = true; });
    Run({c.line});
    EXPECT_EQ(static_cast<int>(shown.size()), c.refreshes) << c.line;
    if (!shown.empty()) {
      EXPECT_EQ(shown.back(), Window().stage.main_image.Image()) << c.line;
    }
    EXPECT_EQ(ran, c.events) << c.line;
    // Runs a timer that is still pending while the variable it refers to is alive.
    clock.DoEvents();
  }
}

TEST_F(StageCommands, DrawingLeavesNoDeviceContextOrBitmapBehind) {
  const gdi::LiveObjects before_window = gdi::LiveObjectCount();
  {
    Form1 window(game);
    window.show();
    for (const char* line : {"B,12", "3,7", "4,-3"}) window.RunCommand(line);
    // Counted once the pictures are loaded. The lines after it reuse the same pictures and end on
    // the same background, so the count must come back to this value.
    const gdi::LiveObjects loaded = gdi::LiveObjectCount();
    for (const char* line : {"4,-3", "5,12", "6,-12", "7,0", "4,0", "3,-1", "A", "3,7"})
      window.RunCommand(line);
    EXPECT_EQ(gdi::LiveObjectCount(), loaded);
  }
  EXPECT_EQ(gdi::LiveObjectCount(), before_window);  // the window took its surfaces and pictures
}

TEST_F(StageCommands, AGameInAFolderWhoseNameIsNoUtf8PlaysItsChapter) {
  WriteChapter(0, {"3,7", "1,\x83\x68\x83\x41", "8,1,A,x"});  // sound "ドア"
  WriteData("snd/door", "RIFF");
  // The game unpacked into "ゲーム" with Shift_JIS names, the sound's name as well.
  const NativePath from = QFile::encodeName(DataRoot());
  // The path stays a byte string, because these bytes are not valid UTF-8 and could be altered on
  // the way through QString.
  const NativePath root = from + "/\x83\x51\x81\x5b\x83\x80";
  ASSERT_EQ(::mkdir(root.constData(), 0755), 0);
  // Removes the renamed folder on every way out of the test, including an early return from a
  // failed ASSERT.
  struct Remove {
    NativePath path;
    ~Remove() { RemoveTree(path); }
  } remove{root};
  for (const char* folder : {"/dat", "/img", "/snd"})
    ASSERT_EQ(std::rename((from + folder).constData(), (root + folder).constData()), 0);
  const NativePath door = root + "/snd/\x83\x68\x83\x41";
  ASSERT_EQ(std::rename((root + "/snd/door").constData(), door.constData()), 0);
  // The folder and the sound setting must be in place before the window opens and the clock plays
  // the chapter.
  game.sys.data = DataFolder(root);
  game.settings.snd_Use = 1;

  Window();
  clock.Advance(200);
  EXPECT_EQ(Window().msg0->text(), "A");  // the chapter was read to its message
  EXPECT_TRUE(Stage(Whole(), Back));
  ASSERT_EQ(sound.requests.size(), 1u);
  EXPECT_EQ(sound.requests[0].path, door);
}

using StageCommandsDeathTest = StageCommands;

TEST_F(StageCommandsDeathTest, MissingPicturesAndUnfitCodesEndTheProgram) {
  Window();
  EXPECT_EXIT(Window().RunCommand("3,8"), ::testing::ExitedWithCode(1),
              R"(file not found.*img\\back08)");
  EXPECT_EXIT(Window().RunCommand("4,-9"), ::testing::ExitedWithCode(1),
              R"(file not found.*img\\ibent09)");
  // The file exists but holds no decodable picture, so the error is "invalid picture" rather than
  // "file not found".
  WriteData("img/back09", "GIF89a but nothing more");
  EXPECT_EXIT(Window().RunCommand("3,9"), ::testing::ExitedWithCode(1),
              R"(invalid picture.*img\\back09)");
  EXPECT_EXIT(Window().RunCommand("4,-32768"), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(Window().RunCommand("7,-32768"), ::testing::ExitedWithCode(1), "overflow");
}

TEST_F(StageCommandsDeathTest, MissingPictureInAChapterNamesTheScenarioLine) {
  WriteChapter(0, {"3,7", "3,8"});
  EXPECT_EXIT(
      {
        Window();
        clock.Advance(200);
      },
      ::testing::ExitedWithCode(1), R"(file not found.*img\\back08.*dat\\00, line 2: 3,8)");
}

}  // namespace
}  // namespace kw::test
