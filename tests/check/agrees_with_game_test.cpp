// What the checker calls an error is where the game itself ends with a run-time error, and what
// it calls a warning the game plays through: each line is played in the game window by the
// storyboard's scripted player, between a message before it and a message after it.

#include "check/checker.h"
#include "platform/errors/caught_error.h"
#include "storyboard/storyboard.h"
#include "support/game_fixture.h"
#include "support/picture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace kw::test {
namespace {

QByteArray Picture(QSize size) {
  return PlainBmp(size, qRgb(40, 90, 160));
}

// A row of the table: `text` becomes the fourth line of chapter 0, and `ends_the_game` picks the
// half of the test that applies.
struct Line {
  const char* name;
  std::string text;
  bool ends_the_game;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Line.
void PrintTo(const Line& line, std::ostream* os) {
  *os << line.name;
}

class CheckerAndGame : public GameFixture, public ::testing::WithParamInterface<Line> {
 protected:
  CheckerAndGame() {
    SetFatalEcho(false);
    CatchRunTimeErrors();
    WriteChapter(0, {"B,1", "3,1", "8,1,A,before", GetParam().text, "8,1,A,after"});
    for (int chapter = 1; chapter <= 5; ++chapter) WriteChapter(chapter, {"8,1,A,x"});
    WriteData("img/back01", Picture({600, 400}));
    // The capitals matter: the row InAnotherLetterCase ("3,2") needs a file whose name differs
    // from the others in case.
    WriteData("img/BACK02", Picture({600, 400}));
    WriteData("img/ed01", Picture({200, 400}));
    // A file that is there but holds no picture, for the row UnreadablePicture; MissingPicture has
    // no file written for it here.
    WriteData("img/ibent03", "no picture");
  }
  // Puts the presenter and the echo back, so that later tests in the same process don't run with
  // this fixture's settings.
  ~CheckerAndGame() override {
    SetFatalPresenter({});
    SetFatalEcho(true);
  }
};

TEST_P(CheckerAndGame, AnErrorIsWhereTheGameStopsAndAWarningIsPlayedThrough) {
  const DataFolder data(DataRoot());
  const check::Result checked = check::CheckDataFolder(data, {});
  const auto boards = storyboard::PlayStory(data, {}, {});
  // Chapters 0 to 5, a board each. This has to be an ASSERT, because the boards are indexed right
  // after it.
  ASSERT_EQ(boards.size(), 6u);
  const storyboard::ChapterBoard& prologue = boards[0];
  if (GetParam().ends_the_game) {
    // Stops the test when there is no error, since `first` would then be the end iterator and is
    // dereferenced below.
    ASSERT_GT(checked.Errors(), 0);
    const auto first = std::find_if(
        checked.diagnostics.begin(), checked.diagnostics.end(),
        [](const check::Diagnostic& d) { return d.severity == check::Severity::kError; });
    EXPECT_EQ(first->file, "dat/00");
    EXPECT_EQ(first->line, 4);
    ASSERT_TRUE(prologue.stop.has_value());
    // The game names the file with a backslash where the checker writes "dat/00".
    EXPECT_TRUE(prologue.stop->where.startsWith(QStringLiteral("dat\\00, line 4: ")))
        << prologue.stop->where.toStdString();
    // Only "before" was shown: neither the failing line nor "after" may add a frame.
    EXPECT_EQ(prologue.frames.size(), 1u);
  } else {
    EXPECT_EQ(checked.Errors(), 0);
    EXPECT_GT(checked.Warnings(), 0);
    EXPECT_FALSE(prologue.stop.has_value()) << prologue.stop->what.toStdString();
    ASSERT_FALSE(prologue.frames.empty());
    // The last frame shows that the game got past the row. The number of frames is left open,
    // because some rows are messages themselves and others are not.
    EXPECT_EQ(prologue.frames.back().lines, QStringList{"after"});
  }
  // The other chapters play on either way.
  for (size_t chapter = 1; chapter < boards.size(); ++chapter) {
    EXPECT_FALSE(boards[chapter].stop.has_value()) << chapter;
    EXPECT_EQ(boards[chapter].frames.size(), 1u) << chapter;
  }
}

// Joins `times` copies of the text; zero gives an empty string. TwentyTwoSprites uses 21 copies of
// "1," and a closing "1", which makes 22 items without a trailing comma.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Rows marked true must end the game, the others must only warn. Some sit at a limit: 40000 is
// above 32767, the largest signed 16-bit number, and -32768 fits while its counterpart 32768 does
// not. The names become parts of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerAndGame,
    ::testing::Values(
        Line{"NotANumber", "3,x1", true}, Line{"Outside16Bits", "5,40000", true},
        Line{"PausePast32Seconds", "0,33", true}, Line{"NoArgument", "8", true},
        Line{"SoundOnWithoutName", "1", true}, Line{"NoSeparatorAfterTheBalloon", "9,1", true},
        Line{"NoSpeaker", "8,1,", true}, Line{"BalloonNoDigit", "8,x,A,b", true},
        Line{"EmptySpriteItem", "B,1,,1", true},
        Line{"TwentyTwoSprites", "B," + Repeat("1,", 21) + "1", true},
        Line{"MissingPicture", "3,12", true}, Line{"UnreadablePicture", "4,3", true},
        Line{"NoPositiveCounterpart", "4,-32768", true},
        Line{"LineOf2048Cells", "9,1,A," + Repeat("x", 2048), true},
        Line{"NotInTheSpriteList", "7,3", false}, Line{"MissingSound", "1,chime", false},
        Line{"RowCut", "9,1,A," + Repeat("x", 40), false},
        Line{"SixRows", "9,1,A,a,b,c,d,e,f", false}, Line{"LooksLikeACommand", "a,1,A,x", false},
        Line{"BalloonOffTheStage", "9,5,A,x", false}, Line{"PauseOfNoTime", "0,0", false},
        Line{"NotShiftJis", "9,1,A,\x81 x", false}, Line{"InAnotherLetterCase", "3,2", false}),
    [](const ::testing::TestParamInfo<Line>& row) { return row.param.name; });

}  // namespace
}  // namespace kw::test
