// kw_pellimor-check as a program: its output and exit status on the bundled story beside it, on
// a broken copy of that story, and on a folder it cannot read.

#include "platform/sjis.h"
#include "support/programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// The limit is in milliseconds: two minutes unless a test passes its own, as the link-loop test
// does with 20000.
Outcome RunCheck(const QStringList& arguments, int timeout_ms = 120000) {
  return RunProgram(QStringLiteral("kw_pellimor-check"), arguments, timeout_ms);
}

// The bundled story that the build puts beside the programs.
QString Story() {
  // The folder comes from the running test executable, so the tests do not depend on the current
  // directory.
  return QCoreApplication::applicationDirPath();
}

// Copies the files directly in the folder and leaves subfolders out. QFile::copy does not
// overwrite, so the target must not hold those names yet. A failed ASSERT returns from this helper
// only: the test is marked as failed, but its caller goes on.
void CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QString& name : QDir(from).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name));
}

// Appends lines, typed as text, to a chapter in Shift_JIS with CR LF.
void Append(const QString& chapter, const QStringList& lines) {
  // The bytes go out untranslated, since the file is not opened as text. The chapter must already
  // end with a line end, or the first line added here would join its last one. The destructor
  // closes the file, so a program started afterwards reads the whole of it.
  QFile file(chapter);
  ASSERT_TRUE(file.open(QIODevice::Append));
  for (const QString& line : lines) file.write(EncodeCp932(line) + "\r\n");
}

TEST(CheckProgram, TheBundledStoryChecksClean) {
  const Outcome run = RunCheck({});
  EXPECT_EQ(run.status, 0) << run.out.toStdString();
  // Empty parts are skipped, so the line end after the summary does not count as a second line.
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << run.out.toStdString();
  // Only the chapter count is fixed; the counts after it are left open, so they may change with
  // the story.
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("6 chapters, "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" checked: no problems"))) << lines[0].toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(CheckProgram, ABrokenCopyIsReportedInCompilerFormAndAsJson) {
  QTemporaryDir copy;
  for (const char* folder : {"dat", "img", "snd"})
    CopyTree(Story() + QLatin1Char('/') + folder, copy.path() + QLatin1Char('/') + folder);
  // Each line has a one-digit code and a comma, so its argument starts at column 3, the column
  // expected below. The line numbers depend on the chapter's length and are matched as \d+.
  Append(copy.path() + QStringLiteral("/dat/03"),
         {QStringLiteral("3,12"), QStringLiteral("1,door")});
  // Unlike door, which no file matches under that exact name, bell.wav is a name the story already
  // uses, so removing it breaks existing lines.
  ASSERT_TRUE(QFile::remove(copy.path() + QStringLiteral("/snd/bell.wav")));

  const Outcome text = RunCheck({copy.path()});
  EXPECT_EQ(text.status, 1);
  QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // At least the picture, door, one use of bell.wav and the summary: 3 + 1 = 4.
  ASSERT_GE(lines.size(), 4) << text.out.toStdString();
  // Taking the summary off leaves one entry for each diagnostic, which the size of the JSON array
  // is compared with below.
  const QString summary = lines.takeLast();
  // Line and column come together or not at all, because a problem of a whole file has neither.
  const QRegularExpression form(
      QStringLiteral(R"(^(dat|img|snd)/[^:]+(:\d+:\d+)?: (error|warning): .+ \[[a-z0-9-]+\]$)"));
  for (const QString& line : lines) EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
  EXPECT_TRUE(lines
                  .filter(QRegularExpression(
                      R"(^dat/03:\d+:3: error: background picture img\\back12 not found)"))
                  .size() == 1)
      << text.out.toStdString();
  EXPECT_TRUE(
      lines
          .filter(QRegularExpression(R"(^dat/03:\d+:3: warning: sound snd\\door not found: )"
                                     R"(the default sound plays \(door.wav exists)"))
          .size() == 1)
      << text.out.toStdString();
  // A string filter matches anywhere in a line. The number of hits is left open, as several lines
  // may play this sound.
  EXPECT_FALSE(lines.filter(QStringLiteral("sound snd\\bell.wav not found")).isEmpty())
      << text.out.toStdString();
  // Missing sounds are warnings, so the missing picture is the one error, and it alone brings the
  // status to 1.
  EXPECT_TRUE(summary.contains(QStringLiteral(": 1 error, "))) << summary.toStdString();

  const Outcome json = RunCheck({QStringLiteral("--format=json"), copy.path()});
  EXPECT_EQ(json.status, 1);
  const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
  EXPECT_EQ(root[QStringLiteral("errors")].toInt(), 1);
  EXPECT_EQ(root[QStringLiteral("diagnostics")].toArray().size(), lines.size());
  EXPECT_EQ(root[QStringLiteral("summary")].toString(), summary);
}

TEST(CheckProgram, LinkLoopsEndAtOnceWithOneWarningForEachUnusedFile) {
  QTemporaryDir dir;
  // The data sits one level down, so that "outside" can lie beyond the data folder and still be
  // removed with the temporary one.
  const QString copy = dir.path() + QStringLiteral("/data");
  for (const char* folder : {"dat", "img", "snd"})
    CopyTree(Story() + QLatin1Char('/') + folder, copy + QLatin1Char('/') + folder);
  // Both spares have the same bytes as a file in use, so a file must count as used by its name and
  // not by its content.
  ASSERT_TRUE(
      QFile::copy(copy + QStringLiteral("/img/back01"), copy + QStringLiteral("/img/spare")));
  ASSERT_TRUE(
      QFile::copy(copy + QStringLiteral("/snd/bell.wav"), copy + QStringLiteral("/snd/spare.wav")));
  ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/outside/more")));
  ASSERT_TRUE(QFile::copy(copy + QStringLiteral("/snd/bell.wav"),
                          dir.path() + QStringLiteral("/outside/more/far.wav")));
  const QString img = copy + QStringLiteral("/img/");
  // Each link leads back to img itself. A walk that followed them blindly would have four ways on
  // at every level, over a million paths (4^10) at depth ten.
  for (const char* loop : {"loopdir", "l1", "l2", "l3"})
    ASSERT_TRUE(QFile::link(QStringLiteral("."), img + QLatin1String(loop)));
  ASSERT_TRUE(QFile::link(QStringLiteral("../img"), img + QStringLiteral("up")));
  // A relative target is resolved from the link's own folder: img, up to data, up to the temporary
  // folder. far.wav is reached through this link only, and the three lines expected below leave it
  // unreported.
  ASSERT_TRUE(QFile::link(QStringLiteral("../../outside"), img + QStringLiteral("out")));

  const Outcome text = RunCheck({copy}, 20000);
  // Warnings alone leave the status at 0.
  ASSERT_EQ(text.status, 0);
  const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The text is cut to 2000 characters so that a runaway report does not flood the test's log.
  ASSERT_EQ(lines.size(), 3) << text.out.left(2000).toStdString();
  EXPECT_EQ(lines[0], "img/spare: warning: no chapter uses this file [unused-file]");
  EXPECT_EQ(lines[1], "snd/spare.wav: warning: no chapter uses this file [unused-file]");
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral(": 0 errors, 2 warnings")))
      << lines[2].toStdString();

  const Outcome json = RunCheck({QStringLiteral("--format=json"), copy}, 20000);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8())
                .object()[QStringLiteral("diagnostics")]
                .toArray()
                .size(),
            2);
}

TEST(CheckProgram, ALongNameCutsLinesButEndsNoChapter) {
  // Thirty characters take 30 of the 35 cells of a row, so a line with the name is cut once it has
  // more than five others.
  const QString name(30, QChar(u'名'));
  const Outcome run = RunCheck({QStringLiteral("--name"), name, Story()});
  EXPECT_EQ(run.status, 0) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("[row-cut]"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("fits with the name ラファエル")))
      << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral(": error: ")));
}

TEST(CheckProgram, AFolderThatCannotBeReadOrAWrongOptionEndsWithStatus2) {
  QTemporaryDir dir;
  // The names of both reach a terminal written out.
  const QString nowhere = dir.path() + QStringLiteral("/nowhere\x1b[2J");
  // The reason goes to standard error, and standard output stays empty for whoever reads the
  // report.
  const Outcome text = RunCheck({nowhere});
  EXPECT_EQ(text.status, 2);
  EXPECT_TRUE(text.out.isEmpty());
  EXPECT_TRUE(text.err.contains(QStringLiteral("/nowhere\\x1B[2J: the data folder cannot be read")))
      << text.err.toStdString();
  const Outcome option = RunCheck({QStringLiteral("--\x1b[2J")});
  EXPECT_EQ(option.status, 2);
  EXPECT_TRUE(option.err.contains(QStringLiteral("\\x1B[2J"))) << option.err.toStdString();
  for (const Outcome& run : {text, option})
    EXPECT_FALSE(run.err.contains(QChar(0x1B))) << run.err.toStdString();

  // In JSON form the failure is told on standard output as well, as an object with an "error"
  // member, so a reader still gets valid JSON.
  const Outcome json = RunCheck({QStringLiteral("--format=json"), nowhere});
  EXPECT_EQ(json.status, 2);
  EXPECT_TRUE(
      QJsonDocument::fromJson(json.out.toUtf8()).object().contains(QStringLiteral("error")));

  EXPECT_EQ(RunCheck({QStringLiteral("--format=xml")}).status, 2);
  // Two folders that could be checked are still one too many.
  const Outcome two = RunCheck({dir.path(), dir.path()});
  EXPECT_EQ(two.status, 2);
  EXPECT_TRUE(two.err.contains(QStringLiteral("one data folder at most"))) << two.err.toStdString();
}

// A report, a template or a storyboard's summary that cannot be written (a full disk) is no
// success: each tool says why and ends with the status of its failures.
TEST(CheckProgram, EveryToolFailsWhenItsOutputCannotBeWritten) {
  // The storyboard's own files go to this writable folder, so only what it prints can fail.
  QTemporaryDir board;
  struct Case {
    const char* program;
    QStringList arguments;
    int status;
  };
  const Case cases[] = {
      {"kw_pellimor-check", {}, 2},
      {"kw_pellimor-check", {"--format=json"}, 2},
      {"kw_pellimor-translate", {"extract"}, 1},
      {"kw_pellimor-storyboard", {Story(), board.path() + "/out"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments.join(' ').toStdString());
    // On Linux every write to /dev/full fails with "no space left", so no disk has to be filled.
    const Outcome run = RunProgram(c.program, c.arguments, 120000, "/dev/full");
    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString(c.program) + ": standard output: No space left on device"))
        << run.err.toStdString();
  }
}

}  // namespace
}  // namespace kw::test
