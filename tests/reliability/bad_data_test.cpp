// Bad data in the data folder or the store: each failure ends the program with a report that
// names the error's number and kind, what failed, and the file and line of the scenario; data
// that is only odd plays on.

#include "platform/errors/runtime_error.h"
#include "scenario/runner_fixture.h"

#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdio>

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
                "error 6: overflow at dat.00, line 1: 8,1,A,x+\\[\\.\\.\\. [0-9]+ characters left "
                "out \\.\\.\\.\\]x+\n"},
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

// Hostile chapters: the report still comes at once, whatever the line holds, quoting no more than
// a few hundred characters of it and marking where it cut; the message box shows the same.
struct Attack {
  const char* name;
  QByteArray chapter;  // the file's bytes as they stand
  std::string report;  // over the line on standard error
  std::string box;     // over the message box's text, its paragraphs joined by " / "
};

void PrintTo(const Attack& row, std::ostream* os) {
  *os << row.name;
}

// The bytes of a literal, NULs and all.
template <size_t N>
QByteArray Bytes(const char (&literal)[N]) {
  return QByteArray(literal, N - 1);
}

// A run of `size` bytes made of `unit` over and over.
QByteArray Repeated(const QByteArray& unit, qsizetype size) {
  QByteArray bytes = unit.repeated(size / unit.size() + 1);
  bytes.truncate(size);
  return bytes;
}

// The mark where a long text was cut.
const std::string kCut = "\\[\\.\\.\\. [0-9]+ characters left out \\.\\.\\.\\]";

// Prints the text of the fatal error's message box when it opens, then answers it with OK.
class BoxReader : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
      const QString text = box->text();
      std::fprintf(stderr, "box of %lld characters: %s\n", static_cast<long long>(text.size()),
                   qUtf8Printable(QString(text).replace(QRegularExpression("\n+"), " / ")));
      QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
    }
    return false;
  }
};

class HostileChapter : public RunnerTest, public ::testing::WithParamInterface<Attack> {};

TEST_P(HostileChapter, ReportsAtOnceQuotingLittle) {
  const Attack& row = GetParam();
  WriteData(QStringLiteral("dat/00"), row.chapter);
  EXPECT_EXIT(
      {
        // Against a hang: the report is due within a second, and the child is killed after 60.
        alarm(60);
        BoxReader reader;
        qApp->installEventFilter(&reader);
        SetFatalPresenter(MessageBoxPresenter(clock, QStringLiteral("kw_pellimor")));
        game.settings.play_Chapter = 0;
        Open();
        clock.Advance(100);
      },
      ::testing::ExitedWithCode(1),
      ::testing::AllOf(::testing::ContainsRegex(row.report), ::testing::ContainsRegex(row.box),
                       ::testing::ContainsRegex("box of [0-9]{1,3} characters")));
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, HostileChapter,
    ::testing::Values(
        Attack{"EightMegabytesWithoutALineEnd", "6," + Repeated("7", 8 << 20),
               "error 6: overflow \\(\"7{1,300}" + kCut +
                   "7{1,300}\"\\) at dat.00, line 1: 6,7{1,300}" + kCut + "7{1,300}\n",
               "box of .*overflow / \"7+" + kCut + "7+\" / dat.00, line 1: 6,7+" + kCut + "7+\n"},
        Attack{"BackgroundOfAMegabyte", "' ok\r\n3," + Repeated("x", 1 << 20) + "\r\n",
               "error 13: type mismatch \\(\"x{1,300}" + kCut +
                   "x{1,300}\"\\) at dat.00, line 2: 3,x{1,300}" + kCut + "x{1,300}\n",
               "box of .*dat.00, line 2: 3,x+" + kCut + "x+\n"},
        Attack{
            "FourMegabytesOfInvalidShiftJis", "3,\x82\xa0" + Repeated("\x81\x20\xa0", 4 << 20),
            "error 13: type mismatch .* at dat.00, line 1: 3,\xe3\x81\x82(\xef\xbf\xbd| ){1,300}" +
                kCut + "(\xef\xbf\xbd| ){1,300}\n",
            "box of .*dat.00, line 1: 3,\xe3\x81\x82\xef\xbf\xbd"},
        Attack{
            "ControlCharactersInTheFailingLine", Bytes("' \0\r\n3,a\0b\tc\x1b\x82\xa0"),
            "error 13: type mismatch \\(\"a\\\\0b\\\\tc\\\\x1B\xe3\x81\x82\"\\) at dat.00, line 2: "
            "3,a\\\\0b\\\\tc\\\\x1B\xe3\x81\x82\n",
            "box of .*dat.00, line 2: 3,a\\\\0b\\\\tc\\\\x1B\xe3\x81\x82\n"}),
    [](const ::testing::TestParamInfo<Attack>& row) { return row.param.name; });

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
