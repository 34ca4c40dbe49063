// kw_pellimor-storyboard as a program: the bundled story beside it gives one picture for every
// message that waits, and the exit status tells a stopped chapter and a folder it cannot read.

#include "platform/text_file.h"
#include "scenario/commands.h"
#include "settings/numbers.h"
#include "support/programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

Outcome RunStoryboard(const QStringList& arguments) {
  return RunProgram(QStringLiteral("kw_pellimor-storyboard"), arguments, 300000);
}

// The messages of the bundled story beside the programs that wait for the player.
int WaitingMessages() {
  const DataFolder data(QCoreApplication::applicationDirPath());
  int count = 0;
  for (int chapter = 0; chapter <= 5; ++chapter) {
    SequentialFile file;
    const auto path = data.Find(QStringLiteral("dat"), TwoDigit(chapter));
    EXPECT_TRUE(path && file.Open(*path)) << chapter;
    while (!file.Eof()) {
      const Command* command = FindCommand(file.LineInput());
      count += command && command->code == u'8';
    }
  }
  return count;
}

TEST(StoryboardProgram, TheBundledStoryGivesOnePicturePerWaitingMessage) {
  QTemporaryDir out;
  const Outcome run = RunStoryboard({out.path()});
  EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
  const QStringList pictures = QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
  EXPECT_EQ(pictures.size(), WaitingMessages());
  EXPECT_GT(pictures.size(), 100);
  EXPECT_TRUE(QFile::exists(out.path() + QStringLiteral("/index.html")));
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("%1 pictures and %2/index.html written\n")
                                   .arg(pictures.size())
                                   .arg(out.path())))
      << run.out.toStdString();
}

TEST(StoryboardProgram, AStoppedChapterGivesStatus1AndAnUnreadableFolder2) {
  QTemporaryDir data, out;
  QDir(data.path()).mkpath(QStringLiteral("dat"));
  for (int chapter = 0; chapter <= 5; ++chapter) {
    QFile file(data.path() + QStringLiteral("/dat/0%1").arg(chapter));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(chapter == 3 ? "8,1,A,x\r\n3,12\r\n" : "8,1,A,x\r\n");
  }
  const Outcome stopped = RunStoryboard({data.path(), out.path()});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_TRUE(stopped.out.contains(QStringLiteral(
      "dat/03: 1 waiting message, then run-time error 53: file not found (img\\back12) at "
      "dat\\03, line 2: 3,12")))
      << stopped.out.toStdString();
  EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 7);

  EXPECT_EQ(RunStoryboard({data.path() + QStringLiteral("/nowhere"), out.path()}).status, 2);
  EXPECT_EQ(RunStoryboard({}).status, 2);
}

}  // namespace
}  // namespace kw::test
