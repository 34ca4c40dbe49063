/*
 * Follows Japanese text from raw message to what a reader sees. A splitter cuts the text into
 * words carrying a reading, a base form and a place; an EDICT index finds senses for such words;
 * these are then turned into explanation lines or ruby markup. The splitter tests and the last
 * half of the dictionaries test need MeCab's dictionary at kIpadicFolder, while the EDICT tests
 * read a small file written to a temporary folder, so expected glosses come from that fixture. The
 * splitter is opened once and shared by its whole suite, including the markup test at the end.
 */
#include "lookup/dictionaries.h"
#include "lookup/edict.h"
#include "lookup/edict_fixture.h"
#include "lookup/explanation.h"
#include "lookup/kana.h"
#include "lookup/ruby_markup.h"
#include "lookup/word_splitter.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// MeCab itself, with Debian's dictionary, as the game loads it.
class SplitterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QString why;
    // release() hands ownership to the raw static pointer, so TearDownTestSuite has to delete it.
    splitter = WordSplitter::Open(QString::fromLatin1(WordSplitter::kIpadicFolder), &why).release();
    ASSERT_NE(splitter, nullptr) << why.toStdString();
  }
  static void TearDownTestSuite() {
    delete splitter;
    splitter = nullptr;
  }
  // Reduces words to their text, so one comparison checks both how many there are and where the
  // cuts fall.
  static std::vector<QString> Written(const std::vector<Word>& words) {
    std::vector<QString> out;
    for (const Word& w : words) out.push_back(w.written);
    return out;
  }
  static inline WordSplitter* splitter = nullptr;
};

TEST_F(SplitterTest, AMessageIsSplitIntoWordsWithReadingsAndPlaces) {
  const QString text = QStringLiteral("時計の町へようこそ。");
  const std::vector<Word> words = splitter->Split(text);
  // Stops the test on a wrong split, since the lines below index up to words[5].
  ASSERT_EQ(Written(words), (std::vector<QString>{"時計", "の", "町", "へ", "ようこそ", "。"}));
  EXPECT_EQ(words[0].reading, QStringLiteral("とけい"));
  EXPECT_EQ(words[2].reading, QStringLiteral("まち"));
  // Places count characters from 0: 時計 takes 0 and 1, の takes 2, so 町 starts at 3.
  EXPECT_EQ(words[2].start, 3);
  EXPECT_TRUE(words[5].symbol);
  for (const Word& w : words) EXPECT_EQ(text.mid(w.start, w.length), w.written);
  // WordAt turns a character position into a word index. Position 1 is the second character of 時計,
  // word 0; position 4 is へ, word 3; 99 lies past the end and gives -1.
  EXPECT_EQ(WordAt(words, 1), 0);
  EXPECT_EQ(WordAt(words, 4), 3);
  EXPECT_EQ(WordAt(words, 99), -1);
}

// The verb or adjective must come out joined to its endings, with the reading covering the whole
// and the base giving the plain form.
TEST_F(SplitterTest, AnInflectedWordIsOneWordWithItsDictionaryForm) {
  struct Case {
    const char16_t* text;
    const char16_t* word;
    const char16_t* reading;
    const char16_t* base;
  };
  for (const Case& c : {
           Case{u"鐘が鳴った。", u"鳴った", u"なった", u"鳴る"},
           Case{u"鐘が鳴っている", u"鳴っている", u"なっている", u"鳴る"},
           Case{u"空は青かった", u"青かった", u"あおかった", u"青い"},
           Case{u"時計を直しました", u"直しました", u"なおしました", u"直す"},
       }) {
    const QString text = QString::fromUtf16(c.text);
    const std::vector<Word> words = splitter->Split(text);
    // The word is sought by its text, not by index, so a case does not depend on how the words
    // before it are cut.
    const auto it = std::find_if(words.begin(), words.end(), [&](const Word& w) {
      return w.written == QString::fromUtf16(c.word);
    });
    ASSERT_NE(it, words.end()) << text.toStdString();
    EXPECT_EQ(it->reading, QString::fromUtf16(c.reading)) << text.toStdString();
    EXPECT_EQ(it->base, QString::fromUtf16(c.base)) << text.toStdString();
    EXPECT_TRUE(it->Inflected());
  }
}

TEST_F(SplitterTest, TheHerosNameIsANameWhereverItStands) {
  // A name MeCab would cut in two, at the start and inside a word.
  const QString hero = QStringLiteral("時計太");
  // The name stands twice, and the closing 時計 is only its first two characters, so it must stay an
  // ordinary word.
  const QString text = QStringLiteral("時計太さん、時計太の時計");
  const std::vector<Word> words = splitter->Split(text, hero);
  ASSERT_GE(words.size(), 5u);
  EXPECT_TRUE(words[0].name);
  EXPECT_EQ(words[0].written, hero);
  EXPECT_FALSE(words[0].LooksUp());
  int names = 0;
  for (const Word& w : words) {
    // The flag adds 0 or 1, making this a count of the words marked as names.
    names += w.name;
    EXPECT_EQ(text.mid(w.start, w.length), w.written);
  }
  EXPECT_EQ(names, 2);
  EXPECT_EQ(words.back().written, QStringLiteral("時計"));
  EXPECT_FALSE(words.back().name);
}

TEST(EdictTest, AHeadwordIsFoundWithTheLineOfItsReading) {
  // Declared before the index and so destroyed after it: the temporary folder outlives the index
  // that opened a file in it.
  EdictFixture fixture;
  EdictIndex edict;
  QString why;
  ASSERT_TRUE(edict.Open(fixture.Path(), &why)) << why.toStdString();

  // The fixture has two lines for 時計, with ときはかり first, so the reading has to pick the second.
  const auto clock = edict.Find(QStringLiteral("時計"), QStringLiteral("とけい"));
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->reading, QStringLiteral("とけい"));
  ASSERT_EQ(clock->senses.size(), 1u);
  // Markers such as (n) and (P) are not glosses: "/(n) clock/watch/timepiece/(P)/" yields one
  // sense of three.
  EXPECT_EQ(clock->senses[0], (QStringList{"clock", "watch", "timepiece"}));
  // Without a reading the common line wins.
  EXPECT_EQ(edict.Find(QStringLiteral("時計"), {})->reading, QStringLiteral("とけい"));

  const auto town = edict.Find(QStringLiteral("町"), QStringLiteral("まち"));
  ASSERT_TRUE(town);
  // A number opens a new sense: "(1) town/block/(n) (2) street/road" becomes two lists of two
  // glosses.
  EXPECT_EQ(town->senses, (std::vector<QStringList>{{"town", "block"}, {"street", "road"}}));

  // A word of kana alone; a headword of an EDICT2 line, among others and marked.
  EXPECT_EQ(edict.Find(QStringLiteral("ようこそ"), {})->senses[0][0], QStringLiteral("welcome!"));
  // 齒車 is the second headword of "歯車;齒車", and the closing EntL field must not show up among the
  // glosses.
  const auto gear = edict.Find(QStringLiteral("齒車"), {});
  ASSERT_TRUE(gear);
  EXPECT_EQ(gear->senses[0], (QStringList{"gear", "cogwheel"}));
  // A reading found for a word written in kana.
  EXPECT_EQ(edict.Find(QStringLiteral("はぐるま"), {})->headword, QStringLiteral("歯車"));

  // A particle is the particle, not the noun read the same.
  EXPECT_EQ(edict.Find(QStringLiteral("の"), QStringLiteral("の"), QStringLiteral("助詞"))->senses,
            (std::vector<QStringList>{{"indicates possessive"}}));
  // The same text and reading as above, but the noun class 名詞 leads to 野, whose reading is の.
  EXPECT_EQ(
      edict.Find(QStringLiteral("の"), QStringLiteral("の"), QStringLiteral("名詞"))->headword,
      QStringLiteral("野"));

  EXPECT_FALSE(edict.Find(QStringLiteral("ミルトワ"), {}));
  // Passes if とけい finds nothing or finds 時計; only another headword fails. The left operand keeps
  // an empty result from being dereferenced.
  EXPECT_FALSE(edict.Find(QStringLiteral("とけい"), {}) &&
               edict.Find(QStringLiteral("とけい"), {})->headword != QStringLiteral("時計"));
  EXPECT_FALSE(edict.Find(QString(), {}));
}

TEST(EdictTest, AMissingFileIsToldByName) {
  EdictIndex edict;
  QString why;
  EXPECT_FALSE(edict.Open(QStringLiteral("/nonexistent/edict"), &why));
  EXPECT_TRUE(why.contains(QStringLiteral("/nonexistent/edict"))) << why.toStdString();
}

TEST(ExplanationTest, TheLinesOfAWordTellWhatIsKnownOfIt) {
  EdictFixture fixture;
  EdictIndex edict;
  ASSERT_TRUE(edict.Open(fixture.Path(), nullptr));
  // The braces at each call fill a Word in order: start, length, written text, reading, base form
  // and, in one case, the name flag.
  const auto lines = [&](Word word) { return Explain(word, &edict).Lines(); };
  EXPECT_EQ(lines({0, 2, "時計", "とけい", "時計"}),
            (QStringList{"時計", "とけい", "clock; watch; timepiece"}));
  // 鳴った has no line in the fixture, so its senses come from the base 鳴る, which also gets a line of
  // its own.
  EXPECT_EQ(lines({0, 3, "鳴った", "なった", "鳴る"}),
            (QStringList{"鳴った", "なった", "辞書形 鳴る", "to sound; to ring; to resound"}));
  // Two senses are numbered, whereas the single sense of 時計 above is not.
  EXPECT_EQ(lines({0, 1, "町", "まち", "町"}),
            (QStringList{"町", "まち", "1. town; block", "2. street; road"}));
  // A word the dictionary lacks shows its reading alone, a name that it is one.
  EXPECT_EQ(lines({0, 4, "ミルトワ", "みるとわ", "ミルトワ"}),
            (QStringList{"ミルトワ", "みるとわ"}));
  // 時計 is in the dictionary, yet the name flag keeps its senses out.
  EXPECT_EQ(lines({0, 2, "時計", {}, "時計", true}),
            (QStringList{"時計", "主人公の名前 (the hero's name)"}));
  // Without the dictionary, the reading alone.
  EXPECT_EQ(Explain({0, 2, "時計", "とけい", "時計"}, nullptr).Lines(),
            (QStringList{"時計", "とけい"}));
}

TEST(RubyTest, TheReadingStandsOverTheKanjiAlone) {
  struct Case {
    const char16_t* written;
    const char16_t* reading;
    std::vector<RubyPart> parts;
  };
  const auto part = [](const char16_t* t, const char16_t* r) {
    return RubyPart{QString::fromUtf16(t), QString::fromUtf16(r)};
  };
  // Kana shared by the text and its reading carry no ruby: 鳴った and なった share the tail った, leaving
  // な over 鳴; お茶 and おちゃ share the head お. An empty reading gives one bare part.
  for (const Case& c : std::vector<Case>{
           {u"時計", u"とけい", {part(u"時計", u"とけい")}},
           {u"鳴った", u"なった", {part(u"鳴", u"な"), part(u"った", u"")}},
           {u"お茶", u"おちゃ", {part(u"お", u""), part(u"茶", u"ちゃ")}},
           {u"ようこそ", u"ようこそ", {part(u"ようこそ", u"")}},
           {u"時計", u"", {part(u"時計", u"")}},
       }) {
    const auto parts = RubyParts(QString::fromUtf16(c.written), QString::fromUtf16(c.reading));
    // Equal sizes are required before the loop indexes both lists with the same i.
    ASSERT_EQ(parts.size(), c.parts.size()) << QString::fromUtf16(c.written).toStdString();
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].text, c.parts[i].text);
      EXPECT_EQ(parts[i].reading, c.parts[i].reading);
    }
  }
}

TEST(DictionariesTest, MissingDictionariesSayWhatToInstallInOneLine) {
  Dictionaries missing(
      {QStringLiteral("/nonexistent/ipadic"), QStringLiteral("/nonexistent/edict")});
  // Constructing the object does not yet count as asking for the dictionaries.
  EXPECT_FALSE(missing.Asked());
  // No Load() comes before this wait, and the results must be settled after it all the same.
  missing.WaitLoaded();
  EXPECT_EQ(missing.Splitter(), nullptr);
  EXPECT_EQ(missing.Edict(), nullptr);
  const QString line = missing.Missing();
  EXPECT_TRUE(line.contains(QLatin1String(Dictionaries::kPackages))) << line.toStdString();
  EXPECT_TRUE(line.contains(QStringLiteral("/nonexistent/edict"))) << line.toStdString();
  EXPECT_FALSE(line.contains(QLatin1Char('\n')));

  EdictFixture fixture;
  Dictionaries present({QString::fromLatin1(WordSplitter::kIpadicFolder), fixture.Path()});
  present.Load();
  present.WaitLoaded();
  ASSERT_NE(present.Splitter(), nullptr);
  ASSERT_NE(present.Edict(), nullptr);
  EXPECT_TRUE(present.Missing().isEmpty()) << present.Missing().toStdString();
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

// Joins splitting and ruby: each word's reading is placed over its kanji, and the text between is
// escaped for markup.
TEST_F(SplitterTest, RubyMarkupPutsReadingsOverKanjiAndEscapesTheRest) {
  EXPECT_EQ(RubyMarkup(QStringLiteral("時計の町へようこそ。"), *splitter, {}),
            "<ruby>時計<rt>とけい</rt></ruby>の<ruby>町<rt>まち</rt></ruby>へようこそ。");
  // The line break passes through unchanged while <, > and & become entities. 鳴った gets ruby over 鳴
  // alone, with った following the closed tag.
  EXPECT_EQ(RubyMarkup(QStringLiteral("リコ「鐘が鳴った。\n<b>&」"), *splitter, {}),
            "リコ「<ruby>鐘<rt>かね</rt></ruby>が<ruby>鳴<rt>な</rt></ruby>った。\n"
            "&lt;b&gt;&amp;」");
  // The hero's name, even in kanji, is left as typed.
  EXPECT_EQ(RubyMarkup(QStringLiteral("太郎さん"), *splitter, QStringLiteral("太郎")), "太郎さん");
}

}  // namespace
}  // namespace kw::test
