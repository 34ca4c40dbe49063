// kw_pellimor-check --language as a program: the report of a translation of the bundled story.

#include "support/programs.h"
#include "translation/message_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// A catalog's header, and the bundled story's line dat/00:14 as a catalog names it, before its
// translation.
const QByteArray kHeader = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
const QByteArray kMessage14 =
    "msgctxt \"dat/00:14\"\n"
    "msgid \"\xe4\xb9\x97\xe5\x90\x88\xe9\xa6\xac\xe8\xbb\x8a\xe3\x82\x92\xe9\x99\x8d\xe3\x82\x8a"
    "\xe3\x82\x8b\xe3\x81\xa8\xe3\x80\x81\xe7\x9f\xb3\xe7\x95\xb3\xe3\x81\xae\xe5\xba\x83\xe5\xa0"
    "\xb4\xe3\x81\x8c\xe5\xba\x83\xe3\x81\x8c\xe3\x81\xa3\xe3\x81\xa6\xe3\x81\x84\xe3\x81\x9f\xe3"
    "\x80\x82\\n\"\n"
    "\"\xe7\x9c\x9f\xe3\x82\x93\xe4\xb8\xad\xe3\x81\xab\xe3\x81\xaf\xe3\x80\x81\xe7\xa9\xba\xe3"
    "\x82\x92\xe6\x8c\x87\xe3\x81\x99\xe3\x82\x88\xe3\x81\x86\xe3\x81\xab\xe9\xab\x98\xe3\x81\x84"
    "\xe6\x99\x82\xe8\xa8\x88\xe5\xa1\x94\xe3\x81\x8c\xe7\xab\x8b\xe3\x81\xa3\xe3\x81\xa6\xe3\x81"
    "\x84\xe3\x82\x8b\xe3\x80\x82\"\n";

class TranslationCheckTest : public ::testing::Test {
 protected:
  TranslationCheckTest() {
    const QString story = QCoreApplication::applicationDirPath();
    for (const char* folder : {"dat", "img", "snd"}) {
      const QString to = copy_.path() + QLatin1Char('/') + QLatin1String(folder);
      QDir().mkpath(to);
      const QDir from(story + QLatin1Char('/') + QLatin1String(folder));
      for (const QString& name : from.entryList(QDir::Files))
        EXPECT_TRUE(QFile::copy(from.filePath(name), to + QLatin1Char('/') + name));
    }
    QDir().mkpath(copy_.path() + QStringLiteral("/tl"));
  }
  void WriteTranslation(const QByteArray& entries) {
    QFile file(copy_.path() + QStringLiteral("/tl/en.po"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHeader + entries);
  }
  Outcome Check(QStringList arguments) {
    arguments << copy_.path();
    return RunProgram(QStringLiteral("kw_pellimor-check"), arguments, 120000);
  }

  // Made before the constructor's body runs, which already needs its path, and removed with all
  // its files when the test ends.
  QTemporaryDir copy_;
};

// Four full rows of the message area, and one word more.
QByteArray OneWordTooMany() {
  // The text is grown against the real layout instead of being counted out by hand, so it still
  // overflows by a single row if the size of the message area or the width of the letters changes.
  QString text;
  const QString words[] = {QStringLiteral("The"), QStringLiteral("clock"), QStringLiteral("tower"),
                           QStringLiteral("struck"), QStringLiteral("nine.")};
  // Adds one word at a time, going round the five, and stops at the first that starts a fifth row.
  // Without that last word the text would still fit in four.
  for (int i = 0; LayOutMessage(text).Rows() < 5; ++i)
    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % 5];
  return text.toUtf8();
}

TEST_F(TranslationCheckTest, ReportsOverflowMarksChangedLinesAndWhatIsLeftUntranslated) {
  WriteTranslation(
      kMessage14 + "msgstr \"" + OneWordTooMany() +
      "\"\n\n"
      "msgctxt \"dat/00:27\"\n"
      "msgid \"\xef\xbc\xa0\xe3\x81\x95\xe3\x82\x93\xe3\x80\x81\xe3\x81\xad\xe3\x80\x82\xe3\x81\x99"
      "\xe3\x81\xa6\xe3\x81\x8d\xe3\x81\xaa\xe5\x90\x8d\xe5\x89\x8d\xef\xbc\x81\\n\"\n"
      "\"\xe3\x82\x88\xe3\x81\x86\xe3\x81\x93\xe3\x81\x9d\xe3\x80\x81\xe6\x99\x82\xe8\xa8\x88\xe3"
      "\x81\xae\xe7\x94\xba\xe3\x83\x9f\xe3\x83\xab\xe3\x83\x88\xe3\x83\xaf\xe3\x81\xb8\xe3\x80\x82"
      "\"\n"
      "msgstr \"What a lovely name! Welcome to Miltowa.\"\n\n"
      "msgctxt \"dat/00:19\"\n"
      "msgid \"an older line\"\n"
      "msgstr \"Sorry!\"\n\n"
      "msgctxt \"speaker\"\n"
      "msgid \"nobody\"\n"
      "msgstr \"Nobody\"\n\n"
      // A window's own word is not the story's and is not checked against it.
      "msgctxt \"box\"\n"
      "msgid \"OK\"\n"
      "msgstr \"Okay\"\n\n"
      // A fuzzy entry is shown as written: untranslated, and not checked.
      "#, fuzzy\n"
      "msgctxt \"dat/00:9\"\n"
      "msgid \"\xe2\x80\x95\xe2\x80\x95 \xe6\x98\xa5\xe3\x81\xae\xe3\x81\xaf\xe3\x81\x98\xe3\x82"
      "\x81\xe3\x80\x81\xe9\xa2\xa8\xe3\x81\xae\xe5\xbc\xb7\xe3\x81\x84\xe6\x9c\x9d\xe3\x80\x82\"\n"
      "msgstr \"" +
      OneWordTooMany() +
      "\"\n\n"
      // Another entry of the same context is told at its own line.
      "msgctxt \"speaker\"\n"
      "msgid \"nobody either\"\n"
      "msgstr \"Nobody either\"\n");
  const Outcome run = Check({QStringLiteral("--language=en")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{
                QStringLiteral("tl/en.po:7:1: warning: the translation of dat/00:14 overflows "
                               "the message area by 1 row (5 rows, 4 show) [translation-overflow]"),
                QStringLiteral("tl/en.po:12:1: warning: the original of dat/00:27 has 1 \"＠\" "
                               "for the hero's name, the translation 0 [translation-hero-mark]"),
                QStringLiteral("tl/en.po:16:1: warning: dat/00:19 no longer reads as this "
                               "entry's msgid; the original shows [translation-for-changed-line]"),
                QStringLiteral("tl/en.po:20:1: warning: no one in the story is called "
                               "\"nobody\"; the entry is not used [translation-for-changed-line]"),
                QStringLiteral("tl/en.po:33:1: warning: no one in the story is called "
                               "\"nobody either\"; the entry is not used "
                               "[translation-for-changed-line]"),
                QStringLiteral("tl/en.po: warning: 146 of 148 messages have no translation; they "
                               "show as written (--verbose lists them) [untranslated]"),
                QStringLiteral("6 chapters, 366 lines, 29 pictures and 11 sounds checked: 0 "
                               "errors, 6 warnings"),
            }))
      << run.out.toStdString();

  const Outcome verbose = Check({QStringLiteral("--language=en"), QStringLiteral("--verbose")});
  const QStringList lines = verbose.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.contains(
      QStringLiteral("dat/00:9: warning: no entry of tl/en.po translates it [untranslated]")));
  EXPECT_FALSE(lines.contains(
      QStringLiteral("dat/00:14: warning: no entry of tl/en.po translates it [untranslated]")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("tl/en.po: warning: 146 of 148 messages have no "
                                    "translation; they show as written [untranslated]")));
}

// A window's word is measured in the font and against the size of the control that shows it:
// the display settings' options cut "Normal" and "Instant" off; a heading that fits is fine.
TEST_F(TranslationCheckTest, ReportsAWindowsTranslatedWordItsControlCutsOff) {
  WriteTranslation(
      "msgctxt \"Form2\"\n"
      "msgid \"\xe6\x99\xae\xe9\x80\x9a\"\n"  // 普通
      "msgstr \"Normal\"\n\n"
      "msgctxt \"Form2\"\n"
      "msgid \"\xe8\xa1\xa8\xe7\xa4\xba\xe3\x82\xb9\xe3\x83\x94\xe3\x83\xbc\xe3\x83\x89\"\n"
      "msgstr \"Text speed\"\n\n"  // 表示スピード
      "msgctxt \"Form2\"\n"
      "msgid \"\xe6\x9c\x80\xe9\x80\x9f\"\n"  // 最速
      "msgstr \"Instant\"\n");
  const Outcome run = Check({QStringLiteral("--language=en")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  QStringList clipped;
  for (const QString& line : run.out.split(QLatin1Char('\n')))
    if (line.endsWith(QLatin1String("[translation-clipped]")))
      clipped << line.section(QLatin1Char(' '), 0, 6);
  EXPECT_EQ(clipped,
            (QStringList{QStringLiteral("tl/en.po:6:1: warning: the translation of \"普通\" in"),
                         QStringLiteral("tl/en.po:14:1: warning: the translation of \"最速\" in")}))
      << run.out.toStdString();
}

// The overflow is checked with each hero's name asked for, and a message that is a name alone
// has nothing to translate.
TEST_F(TranslationCheckTest, ChecksWithTheNameAskedForAndCountsOnlyMessagesWithText) {
  QFile chapter(copy_.path() + QStringLiteral("/dat/05"));
  ASSERT_TRUE(chapter.open(QIODevice::Append));
  chapter.write("8,1,\x83\x8a\x83\x52,\r\n");  // リコ, with no text
  chapter.close();
  WriteTranslation(
      "msgctxt \"dat/00:27\"\nmsgid \"" +
      QStringLiteral("＠さん、ね。すてきな名前！\\nようこそ、時計の町ミルトワへ。").toUtf8() +
      "\"\nmsgstr \"\xef\xbc\xa0, then. Welcome!\"\n");
  const QString name(40, QLatin1Char('W'));
  const Outcome run = Check({QStringLiteral("--language=en"), QStringLiteral("--name=") + name});
  EXPECT_TRUE(
      run.out.contains(QStringLiteral("tl/en.po:6:1: warning: the translation of dat/00:27 "
                                      "overflows the message area")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(
      QStringLiteral("wider than a row with the name %1 [translation-overflow]").arg(name)))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("147 of 148 messages have no translation")))
      << run.out.toStdString();
}

TEST_F(TranslationCheckTest, ATranslationThatCannotBeReadOrIsMissingIsAnError) {
  WriteTranslation("msgid \"a\"\nmsgstr b\"\n");
  Outcome run = Check({QStringLiteral("--language=en")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("tl/en.po:5:"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("[unreadable-translation]")));

  run = Check({QStringLiteral("--language=fr")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("tl/fr.po: error: no such file")))
      << run.out.toStdString();

  for (const char* named : {"--language=../en", "--language="}) {
    run = Check({QString::fromLatin1(named)});
    EXPECT_EQ(run.status, 2) << named;
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("kw_pellimor-check: --language is a language's "
                                        "name")))
        << run.err.toStdString();
  }
}

// A catalog is someone else's file: what could hurt the game (markup in a window word, a
// message no area can show, a NUL that cuts a text, a catalog too large to read) is an error at
// its place, told quickly and once.
TEST_F(TranslationCheckTest, WhatWouldHurtTheGameIsAnErrorAtItsPlace) {
  struct Case {
    const char* what;
    QByteArray file;      // the whole of tl/en.po
    qint64 grown_to = 0;  // made this large with a hole after the file, if not 0
    QString first_line;   // what the report begins with
  };
  const Case cases[] = {
      {"markup in a window word",
       kHeader + "msgctxt \"Form5\"\nmsgid \"\xe3\x83\x97\xe3\x83\xad\xe3\x83\x95\"\n"
                 "msgstr \"<img src=\\\"/dev/zero\\\">\"\n",
       0,
       "tl/en.po:6:1: error: the translation of the window word \"プロフ\" is markup; the window "
       "shows it as written, tags and all [translation-markup]"},
      {"a message of a mebibyte",
       kHeader + kMessage14 + "msgstr \"" + QByteArray(1 << 20, 'a') + "\"\n", 0,
       "tl/en.po:7:1: error: the translation of dat/00:14 has 1048576 characters, more than the "
       "message area can ever show (2244); the original shows [translation-too-long]"},
      {"a NUL in a text", kHeader + kMessage14 + "msgstr \"Stepping\\0 down\"\n", 0,
       "tl/en.po:7: error: a text holds a NUL (\\0), which would cut it short; the game plays "
       "the original [unreadable-translation]"},
      {"a catalog of 17 MiB", kHeader, qint64(17) << 20,
       "tl/en.po: error: it is 17825792 bytes, more than the 16 MiB a translation may hold; the "
       "game plays the original [unreadable-translation]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile file(copy_.path() + QStringLiteral("/tl/en.po"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    if (c.grown_to > 0) {
      ASSERT_TRUE(file.resize(c.grown_to));
    }
    file.close();
    const Outcome run = Check({QStringLiteral("--language=en")});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.section(QLatin1Char('\n'), 0, 0).toStdString(), c.first_line.toStdString());
  }
}

// What the gettext library says of a catalog quotes the catalog: a header's escape sequences,
// a bad line a mebibyte long. The checker and the storyboard quote it as every report quotes
// the data, and the storyboard its output folder's name: control characters written out, a
// long text cut in the middle.
TEST_F(TranslationCheckTest, ReportsQuoteWhatTheCatalogAndTheCommandLineSay) {
  const QByteArray evil_header =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=\x1b[31mEVIL\x1b]0;t\x07\\n\"\n\n";
  QTemporaryDir boards;
  const QString odd_folder = boards.path() + "/a\nb\x1b[2J";
  struct Case {
    const char* what;
    QByteArray catalog;  // tl/en.po; none when empty
    QString program;
    QStringList arguments;
    QString said;  // in what the program writes, standard output and error together
  };
  const Case cases[] = {
      {"the checker, a charset of escape sequences",
       evil_header,
       "kw_pellimor-check",
       {"--language=en", copy_.path()},
       "Charset \"\\x1B[31mEVIL\\x1B]0;t\\x07\" is not a portable encoding name."},
      {"the storyboard, a charset of escape sequences",
       evil_header,
       "kw_pellimor-storyboard",
       {"--language=en", copy_.path(), boards.path() + "/one"},
       "Charset \"\\x1B[31mEVIL\\x1B]0;t\\x07\" is not a portable encoding name."},
      {"the checker, a bad line of a mebibyte",
       kHeader + QByteArray(1 << 20, 'x') + "\n",
       "kw_pellimor-check",
       {"--language=en", copy_.path()},
       " characters left out ...]"},
      {"the storyboard, a bad line of a mebibyte",
       kHeader + QByteArray(1 << 20, 'x') + "\n",
       "kw_pellimor-storyboard",
       {"--language=en", copy_.path(), boards.path() + "/two"},
       " characters left out ...]"},
      {"the storyboard's output folder",
       {},
       "kw_pellimor-storyboard",
       {copy_.path(), odd_folder},
       " pictures and " + boards.path() + "/a\\nb\\x1B[2J/index.html written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(copy_.path() + "/tl/en.po");
    if (!c.catalog.isEmpty()) {
      QFile file(copy_.path() + "/tl/en.po");
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.catalog);
    }
    const Outcome run = RunProgram(c.program, c.arguments, 120000);
    const QString all = run.out + run.err;
    EXPECT_TRUE(all.contains(c.said)) << all.left(2000).toStdString();
    EXPECT_FALSE(all.contains(QChar(0x1b)) || all.contains(QChar(0x07)));
    for (const QString& line : all.split('\n')) EXPECT_LT(line.size(), 1000);
  }
}

}  // namespace
}  // namespace kw::test
