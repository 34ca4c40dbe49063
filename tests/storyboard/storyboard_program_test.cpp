// kw_pellimor-storyboard as a program: the bundled story beside it gives one picture for every
// message that waits, and the exit status tells a stopped chapter and a folder it cannot read.

#include "platform/text_file.h"
#include "scenario/commands.h"
#include "settings/numbers.h"
#include "support/programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// Starts the real program rather than calling its functions, so the tests judge what a shell would
// see: the exit status and the two output streams.
Outcome RunStoryboard(const QStringList& arguments) {
  return RunProgram(QStringLiteral("kw_pellimor-storyboard"), arguments, 300000);
}

// The messages of the bundled story beside the programs that wait for the player.
int WaitingMessages() {
  // Reads the story in the programs' own folder, the one the storyboard is expected to play when
  // it is given no data folder.
  const DataFolder data(QCoreApplication::applicationDirPath());
  int count = 0;
  for (int chapter = 0; chapter <= 5; ++chapter) {
    SequentialFile file;
    const auto path = data.Find(QStringLiteral("dat"), TwoDigit(chapter));
    EXPECT_TRUE(path && file.Open(*path)) << chapter;
    while (!file.Eof()) {
      const Command* command = FindCommand(file.LineInput());
      // FindCommand gives null for comments and empty lines. Code 9 is a message too, but it goes
      // on without waiting and so is not counted.
      count += command && command->code == u'8';
    }
  }
  return count;
}

TEST(StoryboardProgram, TheBundledStoryGivesOnePicturePerWaitingMessage) {
  QTemporaryDir out;
  // A single argument is the output folder.
  const Outcome run = RunStoryboard({out.path()});
  EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
  const QStringList pictures = QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
  EXPECT_EQ(pictures.size(), WaitingMessages());
  // Keeps the equality above from passing on an empty story, where both counts would be 0.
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
    // No img folder is made, so "3,12" finds no back12: chapter 3 stops at its second line, after
    // its one message, and the other chapters run to their end.
    file.write(chapter == 3 ? "8,1,A,x\r\n3,12\r\n" : "8,1,A,x\r\n");
  }
  const Outcome stopped = RunStoryboard({data.path(), out.path()});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_TRUE(stopped.out.contains(QStringLiteral(
      "dat/03: 1 waiting message, then run-time error 53: file not found (img\\back12) at "
      "dat\\03, line 2: 3,12")))
      << stopped.out.toStdString();
  // Six messages, one for each chapter, and the picture of the window where chapter 3 stopped.
  EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 7);

  const Outcome unreadable =
      RunStoryboard({data.path() + QStringLiteral("/nowhere\x1B[2J"), out.path()});
  EXPECT_EQ(unreadable.status, 2);
  // The name is written out as reports write it, never handed to the terminal as it is.
  EXPECT_TRUE(
      unreadable.err.contains(QStringLiteral("/nowhere\\x1B[2J: the data folder cannot be read")))
      << unreadable.err.toStdString();
  // Without even an output folder the program gives the same status as for an unreadable data
  // folder.
  EXPECT_EQ(RunStoryboard({}).status, 2);
}

TEST(StoryboardProgram, ATranslationIsPlayedAndShownBesideTheMessageAsWritten) {
  QTemporaryDir data, plain, translated;
  QDir(data.path()).mkpath(QStringLiteral("dat"));
  QDir(data.path()).mkpath(QStringLiteral("tl"));
  for (int chapter = 0; chapter <= 5; ++chapter) {
    QFile file(data.path() + QStringLiteral("/dat/0%1").arg(chapter));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are こんにちは in CP932. The translation file below holds the same word in UTF-8, so
    // the two match only once both are decoded.
    file.write(chapter == 0 ? "8,1,A,\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\r\n" : "8,1,A,x\r\n");
  }
  QFile po(data.path() + QStringLiteral("/tl/en.po"));
  ASSERT_TRUE(po.open(QIODevice::WriteOnly));
  // The entry with the empty msgid is the header. The speaker is found under the context
  // "speaker", the message under its place "dat/00:1". The & and < in the translations test the
  // escaping in the page.
  po.write(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgctxt \"speaker\"\nmsgid \"A\"\nmsgstr \"Ann <&>\"\n\n"
      "msgctxt \"dat/00:1\"\nmsgid "
      "\"\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf\"\n"
      "msgstr \"Hello & <welcome>\"\n");
  // Closing writes out the buffered text, which the program started below has to read.
  po.close();

  // The run without a language is the measure for the pictures of the later runs.
  ASSERT_EQ(RunStoryboard({data.path(), plain.path()}).status, 0);
  const Outcome run =
      RunStoryboard({QStringLiteral("--language=en"), data.path(), translated.path()});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  QFile index(translated.path() + QStringLiteral("/index.html"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(index.readAll());
  // The translation comes first and the text as written follows it, both with their markup
  // characters escaped.
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<p class=\"where\">dat/00:1</p><div class=\"translation\"><p class=\"speaker\">Ann "
      "&lt;&amp;&gt;</p>"
      "<p class=\"text\">Hello &amp; &lt;welcome&gt;</p></div><p class=\"speaker\">A</p>"
      "<p class=\"text\">こんにちは</p>")))
      << html.toStdString();
  // The untranslated chapters show as written, with nothing beside them.
  EXPECT_EQ(html.count(QStringLiteral("class=\"translation\"")), 1);
  // The picture is the game window playing the translation.
  const QImage as_written(plain.path() + QStringLiteral("/00-0001.png"));
  const QImage in_english(translated.path() + QStringLiteral("/00-0001.png"));
  // Makes sure the picture as written was loaded, so the comparison does not rest on a null image.
  ASSERT_FALSE(as_written.isNull());
  EXPECT_NE(as_written, in_english);
  // Chapter 1 has the same speaker A, who has a translation, but its text "x" has none: the
  // picture must stay exactly as in the plain run.
  EXPECT_EQ(QImage(plain.path() + QStringLiteral("/01-0001.png")),
            QImage(translated.path() + QStringLiteral("/01-0001.png")));

  const Outcome missing =
      RunStoryboard({QStringLiteral("--language=fr"), data.path(), translated.path()});
  // A language without a file ends the run with status 2 instead of falling back to the text as
  // written.
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("tl/fr.po: no such translation")));

  // The story's own language is played as written, a file for it or not.
  ASSERT_TRUE(QFile::copy(po.fileName(), data.path() + QStringLiteral("/tl/ja.po")));
  QTemporaryDir japanese;
  const Outcome original =
      RunStoryboard({QStringLiteral("--language=ja"), data.path(), japanese.path()});
  EXPECT_EQ(original.status, 0) << original.err.toStdString();
  // The file copied to ja.po holds the English text, so the picture would differ from the plain
  // run if the program used it.
  EXPECT_EQ(QImage(plain.path() + QStringLiteral("/00-0001.png")),
            QImage(japanese.path() + QStringLiteral("/00-0001.png")));

  // An empty name is an error of its own and is not taken as no language being asked for.
  const Outcome unnamed =
      RunStoryboard({QStringLiteral("--language="), data.path(), translated.path()});
  EXPECT_EQ(unnamed.status, 2);
  EXPECT_TRUE(unnamed.err.contains(QStringLiteral("--language is a language's name")))
      << unnamed.err.toStdString();
}

}  // namespace
}  // namespace kw::test
