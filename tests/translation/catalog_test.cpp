/*
 * Checks translation from both ends. Chapter files go through the extract command into a PO
 * template, and PO files written by the tests go through ReadPoFile or ChooseTranslation to
 * entries and message lookups. The extract tests run the built tool as a separate process, so
 * their story must be on disk before RunProgram starts it. Two tests change this process's
 * environment and unset their variables again, because a later test in the same process would see
 * them.
 */
#include "support/game_fixture.h"
#include "support/programs.h"
#include "translation/extract.h"
#include "translation/po_file.h"
#include "translation/story_messages.h"
#include "translation/translation.h"
#include "translation/window_words.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

class CatalogTest : public GameFixture {
 protected:
  // Only chapters 0 and 2 are written, so extraction has to cope with a gap between chapters.
  // Chapter 0 mixes its messages with a comment, a line of another kind, a line that names a
  // speaker without text and a bare 8; none of these four may give a message entry.
  void WriteSmallStory() {
    WriteChapterText(
        0, {QStringLiteral("' a comment"), QStringLiteral("8,1,リコ,こんにちは。,＠さん！"),
            QStringLiteral("3,1"), QStringLiteral("9,2,,風の強い朝。"), QStringLiteral("8,2,リコ,"),
            QStringLiteral("8")});
    WriteChapterText(2, {QStringLiteral("8,3,ヨハン,おや、リコか。"),
                         QStringLiteral("8,1,リコ,広場で会ったの。")});
  }
  QString Path(const QString& relative) const { return DataRoot() + QLatin1Char('/') + relative; }
  PoRead ReadBack(const QString& relative) const {
    return ReadPoFile(QFile::encodeName(Path(relative)), relative);
  }
};

TEST_F(CatalogTest, TheTemplateHoldsEachSpeakerOnceThenEveryMessageInStoryOrder) {
  WriteSmallStory();
  const Outcome run = RunProgram(QStringLiteral("kw_pellimor-translate"),
                                 {QStringLiteral("extract"), DataRoot()}, 20000);
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  WriteData(QStringLiteral("messages.pot"), run.out.toUtf8());
  const PoRead read = ReadBack(QStringLiteral("messages.pot"));
  // The text after << is evaluated only when the assertion fails, so the problem is dereferenced
  // only when there is one.
  ASSERT_FALSE(read.problem) << read.problem->Line().toStdString();

  QStringList entries;
  // The template also holds the program's own words, which would make the exact comparison below
  // depend on every menu text.
  for (const PoEntry& e : read.entries)
    if (e.context == QLatin1String("speaker") || e.context.startsWith(QLatin1String("dat/")))
      entries << e.context + QStringLiteral(" | ") + e.id;
  // The number after the colon is the line in the chapter file, counted from 1 with comments
  // included: the greeting follows one comment, so it is dat/00:2, and the wind line is dat/00:4.
  // The comma inside the greeting's text becomes a line break. リコ speaks in both chapters but is
  // listed once, and speakers come in the order of their first line.
  EXPECT_EQ(entries, (QStringList{
                         QStringLiteral("speaker | リコ"),
                         QStringLiteral("speaker | ヨハン"),
                         QStringLiteral("dat/00:2 | こんにちは。\n＠さん！"),
                         QStringLiteral("dat/00:4 | 風の強い朝。"),
                         QStringLiteral("dat/02:1 | おや、リコか。"),
                         QStringLiteral("dat/02:2 | 広場で会ったの。"),
                     }));
  // A template carries no translations.
  for (const PoEntry& e : read.entries) EXPECT_TRUE(e.text.isEmpty());
  // The comforts menu's and the backlog's own words are listed too, the list of keys whole.
  QStringList comforts;
  // Only the first line of each id is kept, so the list of keys is recognised by its heading
  // without repeating its whole text here.
  for (const PoEntry& e : read.entries)
    if (e.context == QLatin1String("ComfortsMenu") || e.context == QLatin1String("BacklogPanel"))
      comforts << e.context + QStringLiteral(" | ") + e.id.section(QLatin1Char('\n'), 0, 0);
  for (const char* words :
       {"ComfortsMenu | 倍率：自動", "ComfortsMenu | 全画面", "ComfortsMenu | キーとボタンの一覧",
        "ComfortsMenu | ゲームに戻る", "ComfortsMenu | キーとボタン（Esc：戻る）",
        "BacklogPanel | Esc・右クリック・いちばん下でホイールを下へ：戻る"})
    EXPECT_TRUE(comforts.contains(QString::fromUtf8(words))) << words;
  // The boxes the port itself asks are translated too.
  QStringList boxes;
  for (const PoEntry& e : read.entries)
    if (e.context == kBoxContext) boxes << e.id;
  // The ids are joined with "|", so the leading bar demands that this question begins an entry,
  // and the closing line break that more text follows it. The bar also means that the entry cannot
  // be the first one.
  EXPECT_TRUE(boxes.join('|').contains(QStringLiteral("|新しくゲームを始めますか？\n")))
      << boxes.join('|').toStdString();
  EXPECT_TRUE(boxes.contains(QStringLiteral("前回の続きから読みますか？")));
  // The references and the notes a translator reads.
  EXPECT_TRUE(run.out.contains(
      QStringLiteral("#: dat/00:2 dat/00:5 dat/02:2\nmsgctxt \"speaker\"\nmsgid \"リコ\"")))
      << run.out.toStdString();
  // The speaker note and the note on the hero's sign must stand on consecutive lines.
  EXPECT_TRUE(
      run.out.contains(QStringLiteral("#. speaker: リコ\n#. \"＠\" stands for the hero's name")));

  // gettext's own check accepts it.
  const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
  ASSERT_FALSE(msgfmt.isEmpty()) << "msgfmt (gettext) is needed by this test";
  QProcess check;
  // The option -c turns on msgfmt's checks of the header and the formats; the compiled catalogue
  // itself is thrown away.
  check.start(msgfmt, {QStringLiteral("-c"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                       Path(QStringLiteral("messages.pot"))});
  ASSERT_TRUE(check.waitForFinished(20000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
}

// A player's machine has the gettext library under its run-time name only; the name with no
// version is the development package's.
TEST_F(CatalogTest, TheGettextLibraryIsAskedForByItsRunTimeName) {
  WriteSmallStory();
  // LD_DEBUG=libs makes glibc's loader report each library search on standard error. The tool
  // inherits the variable from this process, so it is set before the run and removed straight
  // after it, before an assertion can leave the test.
  qputenv("LD_DEBUG", "libs");
  const Outcome run = RunProgram(QStringLiteral("kw_pellimor-translate"),
                                 {QStringLiteral("extract"), DataRoot()}, 20000);
  qunsetenv("LD_DEBUG");
  ASSERT_EQ(run.status, 0);
  // The blank after the name matters: it ends the name in the loader's report, so the unversioned
  // search below cannot match libgettextpo.so.0 by its beginning.
  EXPECT_TRUE(run.err.contains(QStringLiteral("find library=libgettextpo.so.0 ")))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QStringLiteral("find library=libgettextpo.so ")));
}

TEST_F(CatalogTest, TheToolRefusesWhatItCannotUse) {
  struct Case {
    QStringList arguments;
    int status;
    const char* said;
  };
  // Status 2 stands for a wrong command line or an unreadable folder, status 1 for a readable
  // folder with nothing to extract. The last case relies on this test writing no chapter.
  const Case cases[] = {
      {{}, 2, "give the command"},
      {{QStringLiteral("import")}, 2, "the command is extract, not \"import\""},
      {{QStringLiteral("extract"), DataRoot() + QStringLiteral("/none")},
       2,
       "the data folder cannot be read"},
      {{QStringLiteral("extract"), DataRoot()}, 1, "no chapter holds a message"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(QStringLiteral("kw_pellimor-translate"), c.arguments, 20000);
    EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
    // Standard output is the template itself, so a refusal must leave it empty and speak on
    // standard error only.
    EXPECT_TRUE(run.out.isEmpty());
  }
}

TEST_F(CatalogTest, ATranslationCountsOnlyTranslatedCurrentEntries) {
  // Five kinds of entry beside each other: the header, one translated, one fuzzy, one with an
  // empty msgstr and one obsolete. Only dat/00:2 may be found; its msgid is the UTF-8 bytes of あ.
  WriteData(QStringLiteral("tl/en.po"),
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "msgctxt \"dat/00:2\"\nmsgid \"\xe3\x81\x82\"\nmsgstr \"A\"\n\n"
            "#, fuzzy\nmsgctxt \"dat/00:3\"\nmsgid \"x\"\nmsgstr \"X\"\n\n"
            "msgctxt \"dat/00:4\"\nmsgid \"y\"\nmsgstr \"\"\n\n"
            "#~ msgctxt \"dat/00:5\"\n#~ msgid \"z\"\n#~ msgstr \"Z\"\n");
  const ChosenTranslation chosen = ChooseTranslation(game.sys.data, {QStringLiteral("en")});
  ASSERT_TRUE(chosen.translation);
  const Translation& t = *chosen.translation;
  EXPECT_EQ(t.Message(QStringLiteral("dat/00:2"), QStringLiteral("あ")), QStringLiteral("A"));
  // Another text at the same place is a line that has changed since.
  EXPECT_FALSE(t.Message(QStringLiteral("dat/00:2"), QStringLiteral("い")));
  EXPECT_FALSE(t.Message(QStringLiteral("dat/00:3"), QStringLiteral("x")));  // fuzzy
  EXPECT_FALSE(t.Message(QStringLiteral("dat/00:4"), QStringLiteral("y")));  // untranslated
  EXPECT_FALSE(t.Message(QStringLiteral("dat/00:5"), QStringLiteral("z")));  // obsolete
}

// Each entry is placed at its own msgstr line, also when several share a context and when a
// long context is wrapped onto the lines after its msgctxt, as msgcat and Poedit write it.
TEST_F(CatalogTest, EachEntryIsPlacedAtItsOwnLine) {
  WriteData(QStringLiteral("tl/en.po"),
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "msgctxt \"speaker\"\nmsgid \"A\"\nmsgstr \"Ann\"\n\n"             // 6
            "msgctxt \"speaker\"\nmsgid \"B\"\nmsgstr \"Bea\"\n\n"             // 10
            "msgctxt \"\"\n\"dat/00:\"\n\"2\"\nmsgid \"x\"\nmsgstr \"X\"\n\n"  // 16
            "msgctxt \"dat/00:3\"\nmsgid \"\"\n\"y\"\nmsgstr \"\"\n\"Y\"\n");  // 21
  const PoRead read = ReadBack(QStringLiteral("tl/en.po"));
  ASSERT_FALSE(read.problem) << read.problem->Line().toStdString();
  QStringList placed;
  // The context is compared too, which shows that the pieces "dat/00:" and "2" are joined into
  // one.
  for (const PoEntry& e : read.entries)
    placed << QStringLiteral("%1 | %2 | %3").arg(e.context, e.id).arg(e.line);
  EXPECT_EQ(placed, (QStringList{"speaker | A | 6", "speaker | B | 10", "dat/00:2 | x | 16",
                                 "dat/00:3 | y | 21"}));
}

// msginit names ASCII for a translation begun in the C locale; UTF-8 holds it.
TEST_F(CatalogTest, AHeaderNamingASCIIOrUTF8IsPlayed) {
  // The lower-case name shows that case does not matter. Each round overwrites the same file and
  // chooses anew.
  for (const char* charset : {"UTF-8", "ASCII", "US-ASCII", "utf-8"}) {
    WriteData(QStringLiteral("tl/en.po"),
              "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=" + QByteArray(charset) +
                  "\\n\"\n\nmsgctxt \"dat/00:2\"\nmsgid \"a\"\nmsgstr \"A\"\n");
    const ChosenTranslation chosen = ChooseTranslation(game.sys.data, {QStringLiteral("en")});
    EXPECT_FALSE(chosen.problem) << charset << ": " << chosen.problem->Line().toStdString();
    ASSERT_TRUE(chosen.translation) << charset;
    EXPECT_EQ(chosen.translation->Message(QStringLiteral("dat/00:2"), QStringLiteral("a")),
              QStringLiteral("A"));
  }
}

TEST_F(CatalogTest, AFileTheLibraryCannotReadIsToldWithItsPlaceAndNotPlayed) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"syntax", "msgid \"a\"\nmsgstr b\"\n", "tl/en.po:2:"},
      {"charset",
       "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
       "msgid \"a\"\nmsgstr \"b\"\n",
       "tl/en.po: the header names the character set \"iso-8859-1\""},
  };
  for (const Case& c : cases) {
    WriteData(QStringLiteral("tl/en.po"), c.bytes);
    const ChosenTranslation chosen = ChooseTranslation(game.sys.data, {QStringLiteral("en")});
    EXPECT_FALSE(chosen.translation) << c.name;
    ASSERT_TRUE(chosen.problem) << c.name;
    // Only the beginning is compared, which leaves the rest of the wording free.
    EXPECT_TRUE(chosen.problem->Line().startsWith(QString::fromUtf8(c.problem)))
        << c.name << ": " << chosen.problem->Line().toStdString();
  }
}

TEST(PlayerLanguages, FollowTheStoreThenGettextsVariables) {
  struct Case {
    const char* chosen;
    const char* language;
    const char* lc_all;
    const char* lang;
    QStringList wanted;
  };
  // The store's choice comes first, then LANGUAGE split at its colons, then the locale. A name
  // with a country is followed by the bare language, so de_AT gives de_AT and de. The encoding and
  // the modifier are dropped: pt_BR.UTF-8@latin gives pt_BR and pt. The C locale adds nothing. In
  // the last row en/../../y is dropped whole, not shortened to en, and only es is left.
  const Case cases[] = {
      {"", "", "", "en_GB.UTF-8", {"en_GB", "en"}},
      {"", "fr:de_AT", "", "en_GB.UTF-8", {"fr", "de_AT", "de", "en_GB", "en"}},
      // LC_ALL stands before LANG, which is then not read.
      {"", "", "pt_BR.UTF-8@latin", "en_US.UTF-8", {"pt_BR", "pt"}},
      {"ja", "", "", "en_US.UTF-8", {"ja", "en_US", "en"}},
      {"", "", "", "C.UTF-8", {}},
      // Nothing but a language's name reaches a file name.
      {"../../etc/x", "en/../../y:es", "", "", {"es"}},
  };
  for (const Case& c : cases) {
    // An empty value has to count as unset, as the first row shows for LANGUAGE and LC_ALL.
    qputenv("LANGUAGE", c.language);
    qputenv("LC_ALL", c.lc_all);
    // LC_MESSAGES ranks between LC_ALL and LANG in gettext, so a value from the tester's own shell
    // would change the expected lists.
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", c.lang);
    EXPECT_EQ(PlayerLanguages(QString::fromUtf8(c.chosen)), c.wanted) << c.language << c.lang;
  }
  qunsetenv("LANGUAGE");
  qunsetenv("LC_ALL");
  qunsetenv("LANG");
}

TEST_F(CatalogTest, TheOriginalsLanguageBeforeATranslationPlaysTheOriginal) {
  // No tl/fr.po is written, so French is passed over in favour of the next language, while
  // Japanese ends the search although en.po exists.
  WriteData(QStringLiteral("tl/en.po"), "msgid \"a\"\nmsgstr \"b\"\n");
  EXPECT_FALSE(
      ChooseTranslation(game.sys.data, {QStringLiteral("ja"), QStringLiteral("en")}).translation);
  EXPECT_TRUE(
      ChooseTranslation(game.sys.data, {QStringLiteral("fr"), QStringLiteral("en")}).translation);
  EXPECT_FALSE(ChooseTranslation(game.sys.data, {QStringLiteral("fr")}).translation);
}

}  // namespace
}  // namespace kw::test
