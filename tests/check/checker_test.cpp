// The checker over bad data folders made here: each case writes its files over a clean story
// and names every diagnostic expected, by file, line, column, severity and kind.

#include "check/checker.h"
#include "check/report.h"
#include "platform/caught_error.h"
#include "support/game_fixture.h"
#include "support/native_files.h"
#include "support/picture_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kw::test {
namespace {

// A real bitmap is needed wherever a picture is used, since a file that does not decode is
// reported as unreadable-picture.
QByteArray Picture(QSize size = {8, 8}) {
  return PlainBmp(size, qRgb(255, 0, 128));
}

// A scenario file: the lines as given (Shift_JIS as byte literals), each ended by CR LF.
QByteArray Lines(const std::vector<std::string>& lines) {
  // fromStdString copies the bytes without converting them, so Shift_JIS literals reach the file
  // as typed. An empty string still gives a line of its own and counts in the line numbers.
  QByteArray bytes;
  for (const std::string& line : lines) bytes += QByteArray::fromStdString(line) + "\r\n";
  return bytes;
}

// Used to reach limits exactly: Repeat("1,", 21) + "1" makes a list of 22 items.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// "dat/00:3:5 error not-a-number": where and what, without the words.
std::string Brief(const check::Diagnostic& d) {
  std::string place = d.file.toStdString();
  if (d.line > 0) place += ":" + std::to_string(d.line);
  if (d.column > 0) place += ":" + std::to_string(d.column);
  return place + (d.severity == check::Severity::kError ? " error " : " warning ") +
         d.kind.toStdString();
}

// The order of the result is kept, so comparing with an expected list checks the order of the
// reports too.
std::vector<std::string> Briefs(const check::Result& result) {
  std::vector<std::string> briefs;
  for (const check::Diagnostic& d : result.diagnostics) briefs.push_back(Brief(d));
  return briefs;
}

// A clean story: six chapters of one message each, the epilogue's over a background.
class CheckFixture : public GameFixture {
 protected:
  CheckFixture() {
    // These settings are made through free functions and not held by the fixture, so the
    // destructor has to set the presenter and the echo back for the tests that follow.
    SetFatalEcho(false);
    CatchRunTimeErrors();
    // Chapters 0 to 4 get one line each and chapter 5 gets two, 7 lines in all. The line counts
    // expected in the tests build on this.
    for (int chapter = 0; chapter < 5; ++chapter) WriteChapter(chapter, {"8,1,A,x"});
    // The first line uses img/back01, written just below. Without the line the picture would be
    // unused, and without the picture the line would be an error, so the story would not be clean.
    WriteChapter(5, {"3,1", "8,1,A,x"});
    WriteData("img/back01", Picture());
  }
  ~CheckFixture() override {
    SetFatalPresenter({});
    SetFatalEcho(true);
    // The folder may hold Shift_JIS names, which QTemporaryDir cannot remove.
    RemoveTree(QFile::encodeName(DataRoot()));
  }
  // The name given is checked beside the default hero name, not in place of it.
  check::Result Check(const QString& hero_name = {}) {
    return check::CheckDataFolder(DataFolder(DataRoot()), {hero_name});
  }
};

// Three cases in one: bytes present writes the file, no bytes with a link makes a symbolic link,
// and neither removes what is there. Present but empty bytes would write an empty file, not remove
// it.
struct File {
  QByteArray path;                  // bytes, so a name may be Shift_JIS
  std::optional<QByteArray> bytes;  // none: the file is removed, or made a link
  QByteArray link = {};             // where the link made in its place leads
};
// The target is stored as given and resolved from the link's own folder: "spare.bmp" for
// img/back12 means img/spare.bmp.
File Link(const QByteArray& path, const QByteArray& to) {
  return {path, std::nullopt, to};
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The expected briefs stand in the order of the report.
struct BadFolder {
  const char* name;
  std::vector<File> files;
  std::vector<std::string> expected;
  QString hero_name = {};
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFolder. Without it a failing row would be printed as a dump of the object's bytes.
void PrintTo(const BadFolder& folder, std::ostream* os) {
  *os << folder.name;
}

// GoogleTest builds a new fixture for each row, so every row starts again from the clean story.
class BadFolders : public CheckFixture, public ::testing::WithParamInterface<BadFolder> {};

// The files of a row are laid over the clean story in the order listed, then the whole folder is
// checked once.
TEST_P(BadFolders, ReportEveryProblemWhereTheGameMeetsIt) {
  // Paths stay bytes from here on, because a Shift_JIS name is not valid UTF-8 and may not survive
  // a trip through QString.
  const NativePath root = QFile::encodeName(DataRoot());
  // The order within a row matters for links: snd/voices must exist before the link
  // snd/voices/again can be made in it.
  for (const File& file : GetParam().files) {
    if (file.bytes)
      MakeFile(root, file.path, *file.bytes);
    else if (!file.link.isEmpty())
      ASSERT_EQ(::symlink(file.link.constData(), (root + '/' + file.path).constData()), 0);
    else
      RemoveTree(root + '/' + file.path);
  }
  const check::Result result = Check(GetParam().hero_name);
  // The whole lists are compared, so a report too many, one missing or two swapped fails the row.
  EXPECT_EQ(Briefs(result), GetParam().expected);
  // Any error gives 1, and warnings alone give 0. Status 2 is for a folder that cannot be read and
  // is tested on its own below.
  EXPECT_EQ(check::ExitStatus(result), result.Errors() > 0 ? 1 : 0);
}

// Columns count characters from 1, not bytes: in RowsAndLines, "8,1,A," takes six, 35 more fit,
// and the 36th あ is reported at column 42, though each あ is two bytes. In SpriteLists the 22nd
// item starts at 3 + 2 × 21 = 45, where too-many-sprites is reported. A text of 2047 bytes is only
// cut, while one with 2048 after its comma is a message-overflow. The Clean row shows that the
// base story gives no reports, which the other rows rely on.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFolders,
    ::testing::Values(
        BadFolder{"Clean", {}, {}},
        BadFolder{"Numbers",
                  {{"dat/00", Lines({"3,x1", "3,  40000", "0,33", "0,32", "0,0", "4,-32768", "5,+0",
                                     "8", "0", "A", "C", "D", "E"})}},
                  {"dat/00:1:3 error not-a-number", "dat/00:2:5 error out-of-16-bits",
                   "dat/00:3:3 error pause-too-long", "dat/00:5:3 warning pause-ends-at-once",
                   "dat/00:6:3 error out-of-16-bits", "dat/00:8:2 error no-argument",
                   "dat/00:9:2 error no-argument"}},
        BadFolder{"Payloads",
                  {{"dat/00",
                    Lines({"8,", "8,1", "8,1,", "9,x,A,b", "8,4,A,b", "8,0,,", "8,1,A", "8,3,,"})}},
                  {"dat/00:1:3 error payload-too-short", "dat/00:2:4 error payload-too-short",
                   "dat/00:3:5 error payload-too-short", "dat/00:4:3 error not-a-number",
                   "dat/00:5:3 warning balloon-off-stage", "dat/00:6:3 warning balloon-off-stage"}},
        BadFolder{"Pictures",
                  {{"dat/00", Lines({"3,12", "4,-2", "3,3", "4,0", "3,-1", "3,0", "4,5"})},
                   {"img/back12.jpg", Picture()},
                   {"img/IBENT02", Picture()},
                   {"img/back03", "not a picture"},
                   {"img/ibent05.BMP", Picture()}},
                  {"dat/00:1:3 error missing-picture", "dat/00:2:3 warning name-in-other-case",
                   "dat/00:3:3 error unreadable-picture", "dat/00:7:3 error missing-picture",
                   "img/back12.jpg warning unused-file", "img/ibent05.BMP warning unused-file"}},
        BadFolder{
            "SpriteLists",
            {{"dat/00", Lines({"B,1,2", "5,1", "6,-2", "7,3", "B,1", "5,2", "B,1,,2", "5,7",
                               "B,1,2,", "B," + Repeat("1,", 21) + "1", "B,ed", "B,-32768", "B,3",
                               "5,3", "B,", "5,1"})},
             {"dat/01", Lines({"5,3", "5,9", "B,2", "5,2"})},
             {"img/ed01", Picture({200, 400})},
             {"img/ed02", Picture({200, 400})}},
            {"dat/00:4:3 warning not-in-sprite-list", "dat/00:6:3 warning not-in-sprite-list",
             "dat/00:7:5 error empty-sprite-item", "dat/00:9:7 error empty-sprite-item",
             "dat/00:10:45 error too-many-sprites", "dat/00:11:3 error not-a-number",
             "dat/00:12:3 error out-of-16-bits", "dat/00:13:3 error missing-picture",
             "dat/00:16:3 warning not-in-sprite-list", "dat/01:1:3 warning not-in-sprite-list",
             "dat/01:2:3 warning not-in-sprite-list"}},
        BadFolder{"ACharacterFromAnEarlierChaptersList",
                  {{"dat/00", Lines({"B,1"})},
                   {"dat/01", Lines({"5,1", "B,1", "5,1"})},
                   {"img/ed01", Picture({200, 400})}},
                  {"dat/01:1:3 warning sprite-list-of-earlier-chapter"}},
        BadFolder{
            "RowsAndLines",
            {{"dat/00", Lines({"8,1,A," + Repeat("\x82\xa0", 36),          // あ × 36
                               "8,1,A," + Repeat("\x82\xa0", 35),          // fits
                               "8,1,A,\x81\x97" + Repeat("\x82\xa0", 30),  // ＠ and 30: fits the
                                                                           // default name only
                               "8,1,A,\x81\x97" + Repeat("x", 31),         // cut with both names
                               "8,1,A,a,b,c,d", "8,1,A,a,b,c,d,e,f", "9,1,A," + Repeat("x", 2047),
                               "9,1,A,y," + Repeat("x", 2048)})}},
            {"dat/00:1:42 warning row-cut", "dat/00:3:37 warning row-cut",
             "dat/00:4:38 warning row-cut", "dat/00:6:15 warning rows-cut",
             "dat/00:7:42 warning row-cut", "dat/00:8:9 error message-overflow"},
            QStringLiteral("ミナトマルコ")},
        BadFolder{
            "SoundsCommentsAndBytes",
            {{"dat/00", Lines({"1,door.wav", "2,\x83h\x83\x41.wav", "1,chime", "2,bell", "a,1,A,x",
                               "\x82W,1,A,x", "8,1,A,\x81 bad", "1", "' a comment", "", "; b,c",
                               " 8,1,A,x", "c", "d is no code", "2,door.wav "})},
             {"snd/Door.wav", "RIFF"},
             {"snd/\x83h\x83\x41.wav", "RIFF"},
             {"snd/bell.wav", "RIFF"},
             {"snd/spare.wav", "RIFF"}},
            {"dat/00:1:3 warning name-in-other-case", "dat/00:2:3 warning name-in-shift-jis",
             "dat/00:3:3 warning missing-sound", "dat/00:4:3 warning missing-sound",
             "dat/00:5:1 warning comment-like-command", "dat/00:6:1 warning comment-like-command",
             "dat/00:7:7 warning invalid-shift-jis", "dat/00:8:2 error no-argument",
             "dat/00:13:1 warning comment-like-command", "dat/00:15:3 warning name-in-other-case",
             "dat/00:15:3 warning name-with-trailing-blanks", "snd/bell.wav warning unused-file",
             "snd/spare.wav warning unused-file"}},
        // Each line's reports come in column order, whichever check made them first.
        BadFolder{"ReportsOfALineInColumnOrder",
                  {{"dat/00", Lines({"1,gone\x81 x"})}},
                  {"dat/00:1:3 warning missing-sound", "dat/00:1:7 warning invalid-shift-jis"}},
        // Beside "img" and "snd", folders of the same names in another letter case are never
        // looked in, and what they hold is unused.
        BadFolder{"FoldersInUpperCase",
                  {{"IMG/spare", Picture()}, {"SND/spare.wav", "RIFF"}},
                  {"IMG/spare warning unused-file", "SND/spare.wav warning unused-file"}},
        BadFolder{"AFileCutInTheMiddleOfALine",
                  {{"dat/02", Lines({"8,1,A,x", "8,1,A,y"}) + "8,1,A,\x82"},
                   {"dat/03", QByteArray("8,1,A,x\n8,1,A,y\n")},
                   {"dat/04", QByteArray("8,1,A,x\r8,1,A,y\r")}},
                  {"dat/02:3:7 warning invalid-shift-jis", "dat/02:3 warning no-line-end"}},
        // A file is used under every name it has, and each is listed once however many links
        // lead to its folder.
        BadFolder{"FilesUsedThroughLinks",
                  {{"dat/00", Lines({"3,12", "1,all\\bell.wav"})},
                   {"img/spare.bmp", Picture()},
                   Link("img/back12", "spare.bmp"),
                   {"snd/voices/bell.wav", "RIFF"},
                   {"snd/voices/spare.wav", "RIFF"},
                   Link("snd/all", "voices"),
                   Link("snd/voices/again", "../all")},
                  {"snd/voices/spare.wav warning unused-file"}},
        BadFolder{"ScenarioFiles",
                  {{"dat/03", std::nullopt}, {"dat/04", std::nullopt}, {"dat/04.txt", "8,1,A,x"}},
                  {"dat/03 error missing-scenario", "dat/04 error missing-scenario"}}),
    [](const ::testing::TestParamInfo<BadFolder>& row) { return row.param.name; });

// The words of the reports that matter most to an editor: what is missing and what exists, and
// by how many cells a line is cut with each name.
TEST_F(CheckFixture, TheReportsSayWhatIsWrongAndWhatWasMeant) {
  WriteChapter(0, {"3,12", "B,1,2", "B,1", "5,2",
                   "8,1,A,\x81\x97" + Repeat("x", 30) + "," + Repeat("y", 37)});
  // The mark ＠ stands for the hero's name. With 31 more characters the line is 5 + 31 = 36 cells
  // wide with ラファエル and 6 + 31 = 37 with ミナトマルコ, so both are cut at 35.
  WriteChapter(1, {"8,1,A,\x81\x97" + Repeat("x", 31)});
  // The extension keeps this file from serving as back12. It is named in the error as a hint and
  // is also reported as unused, the fifth warning of the summary.
  WriteData("img/back12.jpg", Picture());
  WriteData("img/ed01", Picture({200, 400}));
  WriteData("img/ed02", Picture({200, 400}));
  const check::Result result = Check(QStringLiteral("ミナトマルコ"));
  // The five entries are read by index below, so the test must stop here if there are fewer.
  ASSERT_GE(result.diagnostics.size(), 5u);
  EXPECT_EQ(check::FormatDiagnostic(result.diagnostics[0]),
            "dat/00:1:3: error: background picture img\\back12 not found (back12.jpg exists: a "
            "name is used without its extension) [missing-picture]");
  EXPECT_EQ(result.diagnostics[1].message,
            "character 2 is not in the sprite list in force (the list of dat/00:3): the slot "
            "paints what chara(1) holds, the picture of code 2 (img\\ed02) from dat/00:2");
  // The name decides this one: 5 + 30 = 35 cells just fit, 6 + 30 = 36 do not. The next message
  // has no ＠ in its line and so names no hero.
  EXPECT_EQ(result.diagnostics[2].message,
            "line 1 of the message fits with the name ラファエル (35 wide) and is cut by 1 cell "
            "with ミナトマルコ (36 wide); 35 cells show");
  EXPECT_EQ(result.diagnostics[3].message,
            "line 2 of the message is cut by 2 cells (37 wide; 35 show)");
  EXPECT_EQ(result.diagnostics[4].message,
            "line 1 of the message is cut by 1 cell with the name ラファエル (36 wide) and by 2 "
            "with ミナトマルコ (37 wide); 35 cells show");
  // Lines: 5 in chapter 0, 1 in chapter 1, 3 in chapters 2 to 4 and 2 in chapter 5 make 11. The
  // three pictures are back01, ed01 and ed02; the unused back12.jpg is not counted.
  EXPECT_EQ(check::Summary(result),
            "6 chapters, 11 lines, 3 pictures and 0 sounds checked: 1 error, 5 warnings");
  EXPECT_EQ(result.hero_names, (QStringList{"ラファエル", "ミナトマルコ"}));
}

// The default name given again is checked once, not reported twice over.
TEST_F(CheckFixture, TheDefaultHeroNameGivenAgainIsCheckedOnce) {
  // One cell too many with the default name: 5 + 31 = 36 against 35.
  WriteChapter(0, {"8,1,A,\x81\x97" + Repeat("x", 31)});
  const check::Result result = Check(QStringLiteral("ラファエル"));
  EXPECT_EQ(result.hero_names, QStringList{"ラファエル"});
  // A name checked twice would show here as a second diagnostic, or in the message as a second
  // "with" clause.
  ASSERT_EQ(result.diagnostics.size(), 1u);
  EXPECT_EQ(result.diagnostics[0].message,
            "line 1 of the message is cut by 1 cell with the name ラファエル (36 wide); 35 cells "
            "show");
}

TEST_F(CheckFixture, TheJsonFormHoldsEveryDiagnosticAndTheCounts) {
  // Gives one error, the missing back12, and with the spare picture one warning. Chapter 0 now has
  // two lines, so the total is 2 + 4 + 2 = 8.
  WriteChapter(0, {"3,12", "8,1,A,x"});
  WriteData("img/spare", Picture());
  const check::Result result = Check();
  QJsonParseError error{};
  const QJsonDocument json =
      QJsonDocument::fromJson(check::ToJson(result, QStringLiteral("/data")), &error);
  // A document that fails to parse gives an empty object, so the test stops here with the parser's
  // words before the fields are compared.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonObject root = json.object();
  EXPECT_EQ(root["folder"].toString(), "/data");
  EXPECT_EQ(root["errors"].toInt(), 1);
  EXPECT_EQ(root["warnings"].toInt(), 1);
  EXPECT_EQ(root["chapters"].toInt(), 6);
  EXPECT_EQ(root["lines"].toInt(), 8);
  EXPECT_EQ(root["summary"].toString(), check::Summary(result));
  const QJsonArray diagnostics = root["diagnostics"].toArray();
  ASSERT_EQ(diagnostics.size(), 2);
  // The diagnostics are rebuilt from JSON so that one comparison covers every field and the order.
  std::vector<check::Diagnostic> parsed;
  for (const QJsonValue& value : diagnostics) {
    const QJsonObject d = value.toObject();
    // The values follow the order of the fields of Diagnostic. A null line or column becomes 0
    // through toInt(), the value the checker itself uses for "none"; that is why the nulls are
    // looked at separately below.
    parsed.push_back(
        {d["file"].toString(),
         d["line"].toInt(),
         d["column"].toInt(),
         d["severity"].toString() == "error" ? check::Severity::kError : check::Severity::kWarning,
         d["kind"].toString(),
         d["message"].toString(),
         {}});
  }
  // A copy, since result is const and one field has to be cleared before comparing.
  std::vector<check::Diagnostic> expected = result.diagnostics;
  for (check::Diagnostic& d : expected) d.outside.clear();  // JSON gives the messages whole
  EXPECT_EQ(parsed, expected);
  // A file's own problem has no line and no column.
  EXPECT_TRUE(diagnostics[1].toObject()["line"].isNull());
  EXPECT_TRUE(diagnostics[1].toObject()["column"].isNull());
}

// A terminal acts on the control characters of a name; the compiler form writes them out and cuts
// a long name, where JSON, which escapes them itself, gives every name as it is.
TEST_F(CheckFixture, OutsideTextIsQuotedInTheCompilerFormAndWholeInJson) {
  // Long enough to be cut: the compiler form keeps the first 216 and the last 60 characters and
  // leaves out 400 - 276 = 124.
  const std::string long_name = Repeat("x", 400);
  WriteChapter(0, {"3,\x1b[2J", "1," + long_name, "8,1,A,x"});
  // The literal is split after \x9b because a hex escape takes every hex digit that follows, and
  // the "1" would become part of it. The name holds ESC, DEL, three C1 controls and U+2028, a line
  // separator, all in UTF-8.
  const QByteArray file =
      "img/\x1b[2J\xc2\x9b"
      "1m\xe2\x80\xa8\x7f\xc2\x80\xc2\x9f.bmp";
  MakeFile(QFile::encodeName(DataRoot()), file, Picture());
  const check::Result result = Check();
  // Brief does not quote, so the file name is expected here with its raw bytes. The test stops if
  // the count is off, as the entries are read by index below.
  ASSERT_EQ(Briefs(result), (std::vector<std::string>{
                                "dat/00:1:3 error not-a-number", "dat/00:2:3 warning missing-sound",
                                file.toStdString() + " warning unused-file"}));

  EXPECT_EQ(check::FormatDiagnostic(result.diagnostics[0]),
            R"(dat/00:1:3: error: the background number "\x1B[2J" is not a number [not-a-number])");
  // The name is cut in its middle; the words around it stay whole.
  EXPECT_EQ(check::FormatDiagnostic(result.diagnostics[1]),
            "dat/00:2:3: warning: sound snd\\" + QString(216, QLatin1Char('x')) +
                "[... 124 characters left out ...]" + QString(60, QLatin1Char('x')) +
                " not found: the default sound plays [missing-sound]");
  EXPECT_EQ(
      check::FormatDiagnostic(result.diagnostics[2]),
      R"(img/\x1B[2J\u009B1m\u2028\x7F\u0080\u009F.bmp: warning: no chapter uses this file [unused-file])");

  const QByteArray json = check::ToJson(result, QStringLiteral("/data\x1b[2J"));
  // JSON itself demands escapes only for controls below U+0020, among these ESC. DEL, the C1
  // controls and U+2028 would be valid as they are, so a parser alone would not notice them; the
  // bytes are searched instead.
  for (const char* raw : {"\x1b", "\x7f", "\xc2\x80", "\xc2\x9b", "\xc2\x9f", "\xe2\x80\xa8"})
    EXPECT_FALSE(json.contains(raw)) << json.toStdString();
  QJsonParseError error{};
  const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  // Parsing undoes the escapes, so the folder comes back with its real ESC.
  EXPECT_EQ(root["folder"].toString(), "/data\x1b[2J");
  const QJsonArray diagnostics = root["diagnostics"].toArray();
  ASSERT_EQ(diagnostics.size(), 3);
  EXPECT_EQ(diagnostics[0].toObject()["message"].toString(),
            "the background number \"\x1b[2J\" is not a number");
  // No cut in JSON: all 400 characters of the name are there.
  EXPECT_EQ(
      diagnostics[1].toObject()["message"].toString(),
      "sound snd\\" + QString::fromStdString(long_name) + " not found: the default sound plays");
  // The name must come back exactly, so that a program reading the JSON can find the file by it.
  EXPECT_EQ(diagnostics[2].toObject()["file"].toString(), QString::fromUtf8(file));
}

TEST_F(CheckFixture, AFolderThatCannotBeReadIsNotChecked) {
  // The parent folder exists and only "nowhere" is missing, so the failure comes from the data
  // folder itself.
  const check::Result missing =
      check::CheckDataFolder(DataFolder(DataRoot() + QStringLiteral("/nowhere")), {});
  EXPECT_FALSE(missing.readable);
  EXPECT_EQ(check::ExitStatus(missing), 2);
  // An empty list does not mean a clean story. A caller has to look at readable or at the exit
  // status to tell the two apart.
  EXPECT_TRUE(missing.diagnostics.empty());
  const QJsonObject json = QJsonDocument::fromJson(check::ToJson(missing, "x")).object();
  // The JSON form carries the reason in "error", so its reader can tell this result from a check
  // that found nothing.
  EXPECT_EQ(json["error"].toString(), "the data folder cannot be read: there is no such folder");
}

}  // namespace
}  // namespace kw::test
