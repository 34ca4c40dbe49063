/*
 * Plays chapters in a real game window, closes it at a waiting message and opens it again, to
 * check that play goes on from the place kept in the store. The place is a chapter, a line counted
 * from 1 and a check over the lines up to it. It moves on with each message that waits, and goes
 * when its chapter ends or the player declines it. The tests also cover places that must be
 * refused without a question: those in changed chapters and those with malformed values.
 */
#include "port/pictured_fixture.h"
#include "port/saves/save_failure_notice.h"

#include <algorithm>

#include <QImage>

namespace kw::test {
namespace {

class ResumeTest : public PicturedTest {
 protected:
  ResumeTest() {
    WritePicture("ibent02", [](int, int y) { return y < 150 ? qRgb(0, 0, 200) : kKey; });
    WritePicture(
        "oa01", [](int, int y) { return y < 300 ? qRgb(0, 160, 0) : kKey; }, 200);
  }
  // Chapter 1 replayed from the chapter select, below the stored progress.
  void Replay(int chapter) {
    // The progress goes into the store first, because LoadSettings reads it from there; the replay
    // fields are then set by hand, as nothing is clicked in the chapter select.
    Store("Chapter_no", "3");
    LoadSettings(game.settings, store);
    game.settings.replay_Mode = 1;
    game.settings.play_Chapter = static_cast<int16_t>(chapter);
    Open();
    clock.Advance(100);
  }
  // Reads the store and not the window, so it also tells what is left after the window has closed.
  std::optional<KeptPlace> Kept() const { return ReadKeptPlace(store); }
};

const QStringList kChapter = {
    "B,12,41",           // 1
    "3,1",               // 2
    "D",                 // 3
    "0,2",               // 4
    "E",                 // 5
    "5,12",              // 6
    "7,-41",             // 7
    "8,1,リコ,one",      // 8
    "1,bell.wav",        // 9
    "C",                 // 10
    "4,-2",              // 11
    "8,2,＠,two",        // 12
    "0,5",               // 13
    "6,12",              // 14
    "9,3,X,nine",        // 15
    "8,3,ヨハン,three",  // 16
    "8,1,リコ,four",     // 17
    "D",                 // 18
    "8,1,リコ,five",     // 19
};

TEST_F(ResumeTest, GoesOnFromTheKeptMessageWithTheStageAsItWasAndForgetsItAtTheChaptersEnd) {
  WriteChapterText(1, kChapter);
  typed_name = QStringLiteral("リナ");
  Replay(1);
  ReadTo("ヨハン");
  // The stage at the moment of closing; the resumed window must match it pixel for pixel.
  const QImage read = Stage();
  EXPECT_EQ(proposed_names.size(), 1);
  window->close();
  const auto kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->chapter, 1);
  EXPECT_EQ(kept->line, 16);

  // Emptied so that the checks below count only what the resumed run causes. With the hero's name
  // cleared as well, "リナ" can come back only from what was kept.
  sound.requests.clear();
  proposed_names.clear();
  game.settings.chara_Name.clear();
  // Replay itself advances the clock by 100, which is part of the time measured below.
  const qint64 opened = clock.Now();
  Replay(1);
  ASSERT_EQ(questions, QStringList{Resume::Question("ヨハン", "three")});
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(window->msg0->text(), "ヨハン");
  EXPECT_EQ(Stage(), read);
  // No pause waited for, no sound, no name asked; the name is the one given.
  EXPECT_LT(clock.Now() - opened, 1000);
  EXPECT_TRUE(sound.requests.empty());
  EXPECT_TRUE(proposed_names.empty());
  EXPECT_EQ(game.settings.chara_Name, "リナ");
  // The messages read on the way are in the backlog.
  std::vector<QString> listed;
  for (const ShownMessage& m : Port().backlog.Messages()) listed.push_back(m.lines.join(""));
  EXPECT_EQ(listed, (std::vector<QString>{"one", "two", "nine", "three"}));

  Key(Qt::Key_Return);
  EXPECT_EQ(window->msg0->text(), "リコ");
  // The last two messages have the same speaker, so this stops at "four"; the two Returns then
  // pass "four" and "five" and reach the chapter's end.
  ReadTo("リコ");
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  EXPECT_TRUE(window->Unloaded());  // the replay below the progress has ended
  EXPECT_FALSE(Kept());
  EXPECT_EQ(questions.size(), 1);
}

// A disk full for a while: the place cannot be kept at any message, and the player is told
// once, in the window, while play goes on.
TEST_F(ResumeTest, APlaceThatCannotBeKeptIsToldOnceInTheWindow) {
  WriteChapter(1, {"8,1,A,x", "8,1,B,y", "8,1,C,z"});
  Store("Chapter_no", "3");
  LoadSettings(game.settings, store);
  game.settings.replay_Mode = 1;
  game.settings.play_Chapter = 1;
  // Set after the progress is stored, so only the writes made during play fail. Three messages
  // wait on the way to C, which gives three chances to tell the player.
  store.FailWrites("no space left on device");
  Open();
  clock.Advance(100);
  ReadTo("C");
  QStringList shown;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (const auto* box = qobject_cast<const QMessageBox*>(w); box && box->isVisible())
      shown << box->text();
  // Boxes still open and questions already answered are put in one list, so a second telling by
  // either way would show up.
  shown << questions;
  EXPECT_EQ(shown, QStringList{SaveFailureText("memory", "no space left on device")});
  // Despite the failed writes, the place can still be read back while the program runs.
  EXPECT_EQ(Kept()->line, 3);
}

TEST_F(ResumeTest, AsksOnceAndNoStartsTheChapterAfreshAndForgetsThePlace) {
  WriteChapter(1, {"8,1,A,x", "8,1,B,y", "8,1,C,z", "8,1,D,w"});
  WriteChapter(2, {"8,1,E,v"});
  Replay(1);
  ReadTo("C");
  window->close();
  ASSERT_EQ(Kept()->line, 3);

  // Another chapter, played to its end, neither asks nor forgets it.
  Replay(2);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(window->msg0->text(), "E");
  Key(Qt::Key_Return);
  ASSERT_TRUE(window->Unloaded());
  EXPECT_EQ(Kept()->chapter, 1);

  answer_yes = false;
  store.ClearWrites();
  Replay(1);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(window->msg0->text(), "A");
  // The old place is forgotten; the first message, which waits now, is the place.
  EXPECT_EQ(Kept()->line, 1);
  std::vector<QString> resume_writes;
  // Writes that end in "=" blank a key, and the check's value depends on the chapter's text;
  // without them, one chapter and one line remain, so the new place was written just once.
  for (const QString& w : store.Writes())
    if (w.startsWith("resume/") && !w.startsWith("resume/Check=") && !w.endsWith("="))
      resume_writes.push_back(w);
  EXPECT_EQ(resume_writes, (std::vector<QString>{"resume/Chapter=1", "resume/Line=1"}));
  ReadTo("D");
  EXPECT_EQ(questions.size(), 1);
  // Closed again, the new place is kept.
  window->close();
  EXPECT_EQ(Kept()->line, 4);
}

TEST_F(ResumeTest, TheEpilogueGoesOnFromItsKeptMessageToo) {
  WriteChapter(5, {"8,1,A,x", "8,1,B,y"});
  Replay(5);
  ReadTo("B");
  window->close();
  ASSERT_TRUE(Kept());
  EXPECT_EQ(Kept()->chapter, 5);
  Replay(5);
  EXPECT_EQ(questions, QStringList{Resume::Question("B", "y")});
  EXPECT_EQ(window->msg0->text(), "B");
}

TEST_F(ResumeTest, AnotherChapterClosedBeforeItsFirstMessageLeavesThePlaceKept) {
  WriteChapter(1, {"8,1,A,x", "8,1,B,y"});
  WriteChapter(2, {"0,5", "8,1,E,v"});
  Replay(1);
  ReadTo("B");
  window->close();
  // The chapter opens with a pause, so no message has waited yet and nothing has replaced the
  // place in chapter 1.
  Replay(2);  // closed in the pause
  ASSERT_FALSE(Waiting());
  window->close();
  ASSERT_TRUE(Kept());
  EXPECT_EQ(Kept()->chapter, 1);
  EXPECT_EQ(Kept()->line, 2);
}

TEST_F(ResumeTest, APlaceInAChapterWhoseLinesBeforeItChangedIsForgottenWithoutAsking) {
  const std::vector<std::string> chapter = {"8,1,A,x", "8,1,B,y", "8,1,C,z", "8,1,D,w"};
  struct Case {
    const char* name;
    std::vector<std::string> now;
    bool asks;
  };
  const Case cases[] = {
      {"the same", chapter, true},
      {"changed after the place", {"8,1,A,x", "8,1,B,y", "8,1,C,z", "8,1,D,changed"}, true},
      {"changed before it", {"8,1,A,x", "8,1,B,changed", "8,1,C,z", "8,1,D,w"}, false},
      {"a line put in before it", {"3,-1", "8,1,A,x", "8,1,B,y", "8,1,C,z"}, false},
      {"ends before it", {"8,1,A,x", "8,1,B,y"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteChapter(1, chapter);
    Replay(1);
    ReadTo("C");
    window->close();
    ASSERT_TRUE(Kept());
    questions.clear();
    WriteChapter(1, c.now);
    Replay(1);
    EXPECT_EQ(questions.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(window->msg0->text(), c.asks ? "C" : "A");
    // The place is the message that waits now: the kept one, or the first after starting over.
    ASSERT_TRUE(Kept());
    // Starting over keeps the first message's line: 1 in most refused cases, but 2 where "3,-1"
    // was put in front.
    const auto first = std::find_if(c.now.begin(), c.now.end(),
                                    [](const std::string& line) { return line[0] == '8'; });
    EXPECT_EQ(Kept()->line, c.asks ? 3 : static_cast<int>(first - c.now.begin()) + 1);
    window->close();
    // Without this the next case would resume from this one's place instead of reading the chapter
    // from its start.
    DropKeptPlace(store);
  }
}

TEST_F(ResumeTest, TheQuestionQuotesAVeryLongRowShortened) {
  WriteChapter(1, {"8,1,A,x", "8,1,B," + std::string(2000, 'y')});
  Replay(1);
  ReadTo("B");
  window->close();
  questions.clear();
  Replay(1);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_LT(questions.front().size(), 1000);
  EXPECT_TRUE(questions.front().contains(QStringLiteral("characters left out")))
      << questions.front().left(200).toStdString();
  // The shortening must spare the beginning: the question, an empty line, then the speaker and the
  // first characters of the row.
  EXPECT_TRUE(questions.front().startsWith(QStringLiteral("前回の続きから読みますか？\n\nB「yyy")));
}

TEST_F(ResumeTest, ThePrologueOfANewGameGoesOnWithTheNameTheHeroWasGiven) {
  WriteChapterText(0, {"8,1,A,x", "C", "8,1,＠,はじめまして"});
  typed_name = QStringLiteral("リナ");
  Open();
  clock.Advance(100);
  ReadTo("リナ");
  window->close();

  // Wipes the hero's name from the settings, so the name shown below has to come from the kept
  // place.
  ResetSettings(game.settings);  // a new game
  Open();
  clock.Advance(100);
  EXPECT_EQ(questions, QStringList{Resume::Question("リナ", "はじめまして")});
  EXPECT_EQ(window->msg0->text(), "リナ");
  // Counts both openings: the name was asked for in the first and not again on the way to the kept
  // message.
  EXPECT_EQ(proposed_names.size(), 1);
}

TEST_F(ResumeTest, WhatThePortNeverWritesIsNoPlace) {
  WriteChapter(1, {"8,1,A,x", "8,1,B,y"});
  const std::vector<std::pair<const char*, const char*>> broken[] = {
      {{"Chapter", "1"}, {"Line", "x"}, {"Check", "abc"}},
      {{"Chapter", "9"}, {"Line", "2"}, {"Check", "abc"}},
      {{"Chapter", "1"}, {"Line", "0"}, {"Check", "abc"}},
      {{"Chapter", "1"}, {"Line", "2"}, {"Check", ""}},
      {{"Chapter", "1"}, {"Line", "2"}, {"Check", "not the check"}},
  };
  for (const auto& section : broken) {
    // Each row sets all three keys, so nothing remains of the place the previous round's first
    // message left.
    for (const auto& [key, value] : section)
      store.Write(kStoreApp, kResumeSection, key, QString::fromLatin1(value));
    Replay(1);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(window->msg0->text(), "A");
    window->close();
  }
}

}  // namespace
}  // namespace kw::test
