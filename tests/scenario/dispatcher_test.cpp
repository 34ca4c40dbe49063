/*
 * Writes small chapter scripts, opens the game window on them and steps a simulated clock to see
 * how the script reader treats its commands. Chapter files, settings and the typed name must be in
 * place before Open(), and the first 100 ms of clock time bring the reader into the chapter.
 * Reading then runs from line to line until a pause, a message that waits for a key or a bad line
 * stops it. Bad lines end the process, so they are checked in a child process through a table of
 * cases.
 */
#include "scenario/commands.h"
#include "scenario/runner_fixture.h"

#include <ostream>

namespace kw::test {
namespace {

using Dispatcher = RunnerTest;

TEST_F(Dispatcher, LinesWithoutACommandCodeAreSkipped) {
  // The letter after the last code is no code either, whichever codes the table holds.
  const std::string past_the_last(1, static_cast<char>(kCommands.back().code + 1));
  WriteChapter(0, {"", " 8,1,A,x", "a,1", "\x82\x4f,1", past_the_last + ",1", "e", "8,1,B,y"});
  Open();
  clock.Advance(100);
  // Had " 8,1,A,x" been taken as a command, the reader would be waiting at "A" and never have
  // reached "B".
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(window->msg0->text(), "B");
}

TEST_F(Dispatcher, PauseStopsTheReadingForItsSecondsThenClearsTheMessageArea) {
  WriteChapter(0, {"9,1,A,hi", "0,3", "0,1", "8,1,B,x"});
  Open();
  clock.Advance(100);
  EXPECT_EQ(window->msg0->text(), "A");  // a passing message stays through the pause
  EXPECT_FALSE(Waiting());
  // The pause of 3 seconds starts at the 100 ms mark, so 2999 ms more is its last millisecond and
  // the next one ends it.
  clock.Advance(2999);
  EXPECT_EQ(window->msg0->text(), "A");
  clock.Advance(1);
  EXPECT_EQ(window->msg0->text(), "");  // cleared, second pause running
  clock.Advance(1000);
  EXPECT_EQ(window->msg0->text(), "B");
}

TEST_F(Dispatcher, PauseOf32SecondsWorksAndZeroDoesNotHang) {
  WriteChapter(0, {"0,32", "0,0", "0,-4", "8,1,B,x"});
  Open();
  clock.Advance(100 + 31999);
  EXPECT_FALSE(Waiting());
  // One millisecond ends the 32 seconds; the other two are all that the pauses of 0 and -4 may
  // take together.
  clock.Advance(1 + 2);
  EXPECT_TRUE(Waiting());
}

TEST_F(Dispatcher, SoundsPlayOnlyWhenSoundIsOn) {
  WriteData("snd/Door", "RIFF");
  WriteChapter(0, {"1,door", "2,door", "2,missing", "2,..\\dat\\00", "8,1,A,x"});
  game.settings.snd_Use = 1;
  Open();
  clock.Advance(100);
  // Each of the four sound lines makes a request, even where no file is found; "door" finds the
  // file "Door" despite the case.
  ASSERT_EQ(sound.requests.size(), 4u);
  EXPECT_TRUE(sound.requests[0].path.endsWith("snd/Door"));
  EXPECT_EQ(sound.requests[0].flags, SND_SYNC);
  EXPECT_EQ(sound.requests[1].flags, SND_ASYNC);
  EXPECT_EQ(sound.requests[2].path, "");  // the default sound
  EXPECT_EQ(sound.requests[3].path, "");  // never outside the sound folder
}

TEST_F(Dispatcher, SoundOffSkipsEvenALineTooShortForItsArgument) {
  WriteChapter(0, {"1,door", "1", "2", "8,1,A,x"});
  // With sound on, a bare "1" ends the program, as the SoundAlone case below expects.
  game.settings.snd_Use = 2;  // only exactly 1 means on
  Open();
  clock.Advance(100);
  EXPECT_TRUE(sound.requests.empty());
  EXPECT_TRUE(Waiting());
}

TEST_F(Dispatcher, ChapterTitleShowsAndHides) {
  WriteChapter(2, {"D", "8,1,A,x", "E", "8,1,A,x"});
  WriteChapter(5, {"D", "8,1,A,x"});
  WriteChapter(0, {"E", "D,", "8,1,A,x"});
  for (auto [chapter, caption] : {std::pair{2, "Chapter 2"}, {5, "Epilogue"}, {0, "Chapter 0"}}) {
    game.settings.play_Chapter = static_cast<int16_t>(chapter);
    Open();
    clock.Advance(100);
    EXPECT_FALSE(window->lbl_Chapter->isHidden());
    EXPECT_EQ(window->lbl_Chapter->text(), caption);
    // Return passes the first message, so the reader goes on to "E" and hides the title.
    if (chapter == 2) {
      Press(Qt::Key_Return);
      EXPECT_TRUE(window->lbl_Chapter->isHidden());
    }
    window->close();
  }
}

TEST_F(Dispatcher, NameCommandProposesTheDefaultNameEveryTime) {
  WriteChapter(0, {"C", "C,ignored", "8,1,A,x"});
  typed_name = QStringLiteral("ミナ");
  Form1& w = Open();
  // The name dialog is modal: the timer that opens the chapter runs inside a modal loop here.
  clock.After(150, [&] { w.close(); });
  clock.ShowModal(w);
  // The second proposal is still the default, although "ミナ" was entered at the first.
  EXPECT_EQ(proposed_names, QStringList({"ラファエル", "ラファエル"}));
  EXPECT_EQ(game.settings.chara_Name, "ミナ");
  EXPECT_EQ(Stored("Chara_nm"), "ミナ");
}

struct BadLine {
  const char* name;
  const char* line;
  const char* report;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadLine& row, std::ostream* os) {
  *os << row.name;
}

class DispatcherFailure : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DispatcherFailure, EndsTheProgramNamingTheLine) {
  WriteChapter(0, {"' first line", GetParam().line});
  game.settings.snd_Use = 1;
  EXPECT_EXIT(
      {
        Open();
        clock.Advance(200);
      },
      ::testing::ExitedWithCode(1), GetParam().report);
}

// Each report is a regular expression matched against the child's standard error. A pause of 33
// seconds is 33000 ms, above the 16-bit limit of 32767, while 32 seconds still fits.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatcherFailure,
    ::testing::Values(BadLine{"PauseAlone", "0", "invalid argument.*dat.00, line 2: 0"},
                      BadLine{"MessageAlone", "8", "invalid argument.*line 2: 8"},
                      BadLine{"SoundAlone", "1", "invalid argument.*line 2"},
                      BadLine{"SpriteListAlone", "B", "invalid argument.*line 2"},
                      BadLine{"PauseOf33", "0,33", "overflow.*line 2: 0,33"},
                      BadLine{"PauseOfNoNumber", "0,abc", "type mismatch.*line 2: 0,abc"},
                      BadLine{"BackgroundOutside16Bits", "3,99999", "overflow.*line 2"},
                      BadLine{"CharacterOfMinus32768", "5,-32768", "overflow.*line 2"}),
    [](const ::testing::TestParamInfo<BadLine>& row) { return row.param.name; });

}  // namespace
}  // namespace kw::test
