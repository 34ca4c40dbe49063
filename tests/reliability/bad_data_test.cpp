// Bad data in the data folder or the store: each failure ends the program with a report that
// names the error's number and kind, what failed, and the file and line of the scenario; data
// that is only odd plays on.

#include "scenario/runner_fixture.h"

#include <QImage>

#include <map>

namespace kw::test {
namespace {

struct BadData {
  const char* name;
  std::vector<std::string> lines;  // of the chapter played, Shift_JIS or ASCII
  std::map<QString, QString> stored;
  int chapter;
  std::string report;  // extended regular expression over standard error
};

void PrintTo(const BadData& row, std::ostream* os) {
  *os << row.name;
}

class BadDataReport : public RunnerTest, public ::testing::WithParamInterface<BadData> {
 protected:
  void SetUp() override {
    // A readable sprite picture for code 40 and a file that is no picture.
    QImage sprite(200, 400, QImage::Format_RGB32);
    sprite.fill(Qt::blue);
    sprite.save(DataRoot() + "/img/oa00", "BMP");
    WriteData("img/back05", "this is no picture");
  }
};

TEST_P(BadDataReport, EndsWithTheReportNamingKindFileAndLine) {
  const BadData& row = GetParam();
  if (!row.lines.empty()) WriteChapter(row.chapter, row.lines);
  for (const auto& [key, value] : row.stored) Store(key, value);
  EXPECT_EXIT(
      {
        LoadSettings(game.settings, store);
        game.settings.play_Chapter = static_cast<int16_t>(row.chapter);
        Open();
        clock.SetIdleHook([this] {
          if (AnswerDialogs()) return true;
          if (Waiting()) Press(Qt::Key_Return);
          return Waiting();
        });
        clock.Advance(100);
        clock.ShowModal(*window);
      },
      ::testing::ExitedWithCode(1), row.report);
}

const std::string kTwentyTwoSprites = "B," + [] {
  std::string codes = "40";
  for (int i = 1; i < 22; ++i) codes += ",40";
  return codes;
}();

INSTANTIATE_TEST_SUITE_P(
    EveryPart, BadDataReport,
    ::testing::Values(
        BadData{"MissingScenario",
                {},
                {},
                2,
                "error 53: file not found \\(dat.02\\) at opening chapter 2"},
        BadData{"MissingBackground",
                {"' one", "3,7"},
                {},
                0,
                "error 53: file not found \\(img.back07\\) at dat.00, line 2: 3,7\n"},
        BadData{"MissingEventPicture",
                {"4,-3"},
                {},
                0,
                "error 53: file not found \\(img.ibent03\\) at dat.00, line 1: 4,-3\n"},
        BadData{"NoPicture",
                {"A", "3,5"},
                {},
                0,
                "error 481: invalid picture \\(img.back05\\) at dat.00, line 2: 3,5\n"},
        BadData{"NoNumber",
                {"8,1,A,x", "5,x1"},
                {},
                1,
                "error 13: type mismatch \\(\"x1\"\\) at dat.01, line 2: 5,x1\n"},
        BadData{
            "Outside16Bits", {"6,32768"}, {}, 3, "error 6: overflow at dat.03, line 1: 6,32768\n"},
        BadData{"AbsoluteOfMinus32768",
                {"4,-32768"},
                {},
                0,
                "error 6: overflow at dat.00, line 1: 4,-32768\n"},
        BadData{
            "PauseOf33", {"0,32", "0,33"}, {}, 0, "error 6: overflow at dat.00, line 2: 0,33\n"},
        BadData{"TwentyTwoSprites",
                {kTwentyTwoSprites},
                {},
                0,
                "error 9: subscript out of range .* at dat.00, line 1: B,40,"},
        BadData{"SpriteListWithAnEmptyItem",
                {"B,40,"},
                {},
                0,
                "error 13: type mismatch \\(\"\"\\) at dat.00, line 1: B,40,\n"},
        BadData{"PayloadOfOneCharacter",
                {"8,1"},
                {},
                0,
                "error 5: invalid argument .* at dat.00, line 1: 8,1\n"},
        BadData{"PayloadOfTwoCharacters",
                {"9,1,"},
                {},
                0,
                "error 9: subscript out of range .* at dat.00, line 1: 9,1,\n"},
        BadData{
            "EmptyPayload", {"8,"}, {}, 0, "error 13: type mismatch .* at dat.00, line 1: 8,\n"},
        BadData{"CommandAlone",
                {"D", "E", "7"},
                {},
                0,
                "error 5: invalid argument .* at dat.00, line 3: 7\n"},
        BadData{"MessageLineOf2048Characters",
                {"8,1,A," + std::string(2048, 'x')},
                {},
                0,
                "error 6: overflow at dat.00, line 1: 8,1,A,x{2048}\n"},
        BadData{"StoredChapterNoIsNoNumber",
                {"8,1,A,x"},
                {{"Chapter_no", "abc"}},
                1,
                "error 13: type mismatch .* at setting Chapter_no=\"abc\""},
        BadData{"StoredSpeedIsNoNumber",
                {},
                {{"Message_speed", "1.5"}},
                0,
                "error 13: type mismatch .* at setting Message_speed=\"1.5\""},
        BadData{"StoredTimerOutside16Bits",
                {},
                {{"Message_timer", "40000"}},
                0,
                "error 6: overflow at setting Message_timer=\"40000\""},
        BadData{"StoredTimerOf33",
                {"8,1,A,x"},
                {{"Message_timer", "33"}},
                0,
                "error 6: overflow at the auto-advance interval, msg_Timer=33\n"},
        BadData{"StoredSpeedOf9AtTheSettingsDialog",
                {"8,1,A,x"},
                {{"Message_speed", "9"}},
                0,
                "error 9: subscript out of range .*Option1\\(9\\)"}),
    [](const ::testing::TestParamInfo<BadData>& row) { return row.param.name; });

// Data that is odd but no failure: the chapter plays to its waiting message.
TEST_F(RunnerTest, OddDataPlaysOn) {
  struct Odd {
    const char* name;
    std::vector<std::string> lines;
    std::map<QString, QString> stored;
    QString shown;
  };
  const Odd rows[] = {
      {"missing sound", {"1,nothing", "2,nothing", "8,1,A,x"}, {}, "A"},
      {"invalid Shift_JIS pair", {"8,1,\x81\x20,x"}, {}, QString(QChar(0xFFFD)) + " "},
      {"lone lead byte", {"8,1,A\x82,x"}, {}, QString("A") + QChar(0xFFFD)},
      {"unknown codes", {"Z,1", "a", "\x82\x4f,1", "8,1,A,x"}, {}, "A"},
      {"speed 9 and timer 0", {"8,1,A,xyz"}, {{"Message_speed", "9"}, {"Message_timer", "0"}}, "A"},
      {"stored chapter 7 in a replay", {"8,1,A,x"}, {{"Chapter_no", "7"}}, "A"},
  };
  for (const Odd& row : rows) {
    WriteChapter(1, row.lines);
    for (const auto& [key, value] : row.stored) Store(key, value);
    LoadSettings(game.settings, store);
    game.settings.play_Chapter = 1;
    game.settings.replay_Mode = 1;
    game.settings.snd_Use = 1;
    Open();
    clock.Advance(100);
    EXPECT_TRUE(Waiting()) << row.name;
    EXPECT_EQ(window->msg0->text(), row.shown) << row.name;
    window->close();
  }
}

}  // namespace
}  // namespace kw::test
