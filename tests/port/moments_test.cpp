#include "menus/form0.h"
#include "platform/files/user_files.h"
#include "port/pictured_fixture.h"
#include "port/reading/skip.h"
#include "port/saves/saved_moment.h"
#include "settings/stored_keys.h"

#include <QImage>
#include <QTemporaryDir>

namespace kw::test {
namespace {

// Saving, loading and going back in a game window with the comforts, by the keys of the player.
class MomentsTest : public PicturedTest {
 protected:
  MomentsTest() {
    WritePicture("back02", [](int, int) { return qRgb(0, 0, 255); });
    Store("Chapter_no", "1");
    game.settings.play_Chapter = 1;
  }
  void Start() {
    Open();
    clock.Advance(100);
    ASSERT_TRUE(Waiting());
  }
  QString Notice() { return Port().moments.Notice(); }
};

const QStringList kChapter = {
    "B,12",         // 1
    "3,1",          // 2
    "5,12",         // 3
    "8,1,A,one",    // 4
    "C",            // 5: the name entry
    "8,2,＠,two",   // 6
    "1,bell.wav",   // 7
    "3,2",          // 8
    "5,0",          // 9
    "8,1,C,three",  // 10
    "0,5",          // 11
    "8,1,D,four",   // 12
    "8,1,E,five",   // 13
};

// F5 keeps the waiting message; read on, and F9 shows it again with the stage, the characters and
// the hero's name as they were then, at once, asking nothing; the store keeps its progress and
// name.
TEST_F(MomentsTest, F9ShowsTheMessageF5KeptAsItWasAndTheStoreStaysAsItIs) {
  WriteChapterText(1, kChapter);
  typed_name = QStringLiteral("リナ");
  Start();
  ReadTo("リナ");
  const QImage kept_stage = Stage();
  Key(Qt::Key_F5);
  EXPECT_EQ(Notice(), "クイックセーブしました");
  ReadTo("D");
  EXPECT_NE(Stage(), kept_stage);
  // A later name entry, in the store only, does not change the moment's name.
  WriteCharaName(store, QStringLiteral("ゴロー"));
  Store("Chapter_no", "3");
  sound.requests.clear();
  proposed_names.clear();
  questions.clear();
  const qint64 loaded_at = clock.Now();

  Key(Qt::Key_F9);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(Speaker(), "リナ");
  EXPECT_EQ(game.settings.chara_Name, "リナ");
  EXPECT_EQ(Stage(), kept_stage);
  EXPECT_LT(clock.Now() - loaded_at, 1000);
  EXPECT_TRUE(sound.requests.empty());
  EXPECT_TRUE(proposed_names.empty());
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(Stored("Chapter_no"), "3");
  EXPECT_EQ(ReadCharaName(store), "ゴロー");
  // The backlog holds the chapter up to the message again, and the reading goes on from there.
  ASSERT_EQ(Port().backlog.Messages().size(), 2u);
  Key(Qt::Key_Return);
  clock.Advance(100);
  EXPECT_EQ(Speaker(), "C");
}

TEST_F(MomentsTest, F9WithoutASaveOrAfterTheChapterChangedSaysSoAndStays) {
  WriteChapterText(1, kChapter);
  typed_name = QStringLiteral("リナ");
  Start();
  Key(Qt::Key_F9);
  EXPECT_EQ(Notice(), "クイックセーブがありません");
  EXPECT_EQ(Speaker(), "A");
  Key(Qt::Key_F5);
  ReadTo("リナ");
  QStringList changed = kChapter;
  changed[1] = "3,2";  // a line before the kept message
  WriteChapterText(1, changed);
  Key(Qt::Key_F9);
  EXPECT_EQ(Notice(), "章のファイルが変わったため、ロードできません");
  EXPECT_EQ(Speaker(), "リナ");
  EXPECT_TRUE(Waiting());
}

// F9 while a message is being typed loads once the message is whole and the line is done, never
// beneath the typing.
TEST_F(MomentsTest, F9WhileAMessageIsTypedLoadsOnceItIsWhole) {
  WriteChapterText(1, {"8,1,A,one", "8,1,B,ゆっくりと長い長いメッセージがつづく", "8,1,C,three"});
  game.settings.msg_Speed = kSpeedSlow;
  Start();
  clock.Advance(2000);
  ASSERT_TRUE(Waiting());
  Key(Qt::Key_F5);
  int depth_when_pressed = -1;
  clock.At(clock.Now() + 5 * 150, [&] {
    depth_when_pressed = window->AdvanceDepth();
    Key(Qt::Key_F9);
  });
  Key(Qt::Key_Return);
  clock.Advance(30 * 150);
  EXPECT_EQ(depth_when_pressed, 1);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(Speaker(), "A");
  // Nothing of the message that was being typed followed the load.
  ASSERT_EQ(Port().backlog.Messages().size(), 1u);
  EXPECT_EQ(Port().moments.Now()->line, 1);
  Key(Qt::Key_Return);
  clock.Advance(30 * 150);
  EXPECT_EQ(Speaker(), "B");
}

// After the game is closed and started again, F9 at the title menu opens the game window at the
// moment kept.
TEST_F(MomentsTest, F9AtTheTitleOpensTheGameWindowAtTheQuickSave) {
  WriteChapterText(1, kChapter);
  QTemporaryDir data;
  comforts.SetUserFiles(std::make_unique<DiskUserFiles>(data.path()));
  typed_name = QStringLiteral("リナ");
  Start();
  ReadTo("C");
  Key(Qt::Key_F5);
  window->close();
  window.reset();
  clock.SetIdleHook({});

  // A new run: new comforts on the same folder, the title menu first.
  Comforts next_run(game);
  next_run.SetUserFiles(std::make_unique<DiskUserFiles>(data.path()));
  game.port = &next_run;
  ResetSettings(game.settings);
  Form0 title(game);
  title.show();
  clock.DoEvents();
  QString speaker, name;
  int chapter = -1;
  clock.SetIdleHook([&] {
    auto* opened = FindShown<Form1>();
    if (!opened || opened->lbl_Next->isHidden()) return false;
    speaker = opened->msg0->text();
    name = game.settings.chara_Name;
    chapter = game.settings.play_Chapter;
    opened->close();
    return true;
  });
  QTest::keyClick(title.windowHandle(), Qt::Key_F9);
  clock.SetIdleHook({});
  game.port = &comforts;
  EXPECT_EQ(speaker, "C");
  EXPECT_EQ(name, "リナ");
  EXPECT_EQ(chapter, 1);
  EXPECT_EQ(Stored("Chapter_no"), "1");
}

// Without a quick save, F9 at the title says so in a box, and the title stays.
TEST_F(MomentsTest, F9AtTheTitleWithoutAQuickSaveSaysSo) {
  Form0 title(game);
  title.show();
  clock.DoEvents();
  QString told;
  clock.SetIdleHook([&] {
    if (FindShown<Form1>()) ADD_FAILURE() << "a game window opened";
    auto* box = FindShown<QMessageBox>();
    if (!box) return false;
    told = box->text();
    box->buttons().front()->click();
    return true;
  });
  QTest::keyClick(title.windowHandle(), Qt::Key_F9);
  clock.SetIdleHook({});
  EXPECT_EQ(told, Moments::kNoQuickSave);
  EXPECT_TRUE(title.isVisible());
}

// In the backlog Enter on an earlier message asks 「ここまで戻りますか？」, which Enter answers
// yes: the reading goes back there, and Enter then shows the message after it.
TEST_F(MomentsTest, EnterInTheBacklogGoesBackToTheMessageAtTheCaret) {
  WriteChapterText(1, kChapter);
  typed_name = QStringLiteral("リナ");
  Start();
  ReadTo("D");
  QString question;
  // The question is answered by Enter, as the player answers it.
  clock.SetIdleHook([&] {
    if (auto* box = FindShown<QMessageBox>()) {
      question = box->text();
      QTest::keyClick(box, Qt::Key_Return);
      return true;
    }
    return Idle();
  });
  Then([&] {
    // The caret starts in the newest message's lines; up past "D", "three" and "C" into "two".
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Up);
    Key(Qt::Key_Return);
  });
  Key(Qt::Key_PageUp);
  EXPECT_EQ(question, "ここまで戻りますか？");
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(Speaker(), "リナ");
  EXPECT_EQ(Port().backlog.Messages().size(), 2u);
  Key(Qt::Key_Return);
  clock.Advance(100);
  EXPECT_EQ(Speaker(), "C");
}

// Answered no, nothing changes; a double click asks the same.
TEST_F(MomentsTest, ADoubleClickAsksTooAndNoStaysInTheBacklog) {
  WriteChapterText(1, kChapter);
  Start();
  ReadTo("D");
  answer_yes = false;
  bool still_open = false;
  Then([&] {
    QWidget* view = Panel()->view()->viewport();
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(40, 12));
  });
  Then([&] {
    still_open = Panel() != nullptr;
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_EQ(questions, QStringList{"ここまで戻りますか？"});
  EXPECT_TRUE(still_open);
  EXPECT_EQ(Speaker(), "D");
}

// Backspace steps back one message, and again; before the first it says so.
TEST_F(MomentsTest, BackspaceStepsBackOneMessage) {
  WriteChapterText(1, kChapter);
  typed_name = QStringLiteral("リナ");
  Start();
  ReadTo("D");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Speaker(), "C");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Speaker(), "リナ");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Speaker(), "A");
  EXPECT_EQ(Notice(), "これより前には戻れません");
  Key(Qt::Key_Return);
  clock.Advance(100);
  EXPECT_EQ(Speaker(), "リナ");
  EXPECT_TRUE(proposed_names.size() == 2u);  // the name entry of the first reading and this one
}

// Skip passes what was read and stops at the first message not read yet; the stored choice
// "all" passes everything, as skip did before.
TEST_F(MomentsTest, SkipStopsAtTheFirstMessageNotReadBefore) {
  WriteChapterText(1, {"8,1,A,one", "8,1,B,two", "8,1,C,three", "8,1,D,four", "8,1,E,five",
                       "8,1,F,six", "8,1,G,seven", "8,1,H,eight", "8,1,I,nine", "8,1,J,ten"});
  WriteChapterText(2, {"8,1,Z,next"});  // where a skip that never stops would end up
  Start();
  ReadTo("C");
  window->close();
  DropKeptPlace(store);

  const auto skip_from_start = [&](int beats = 20) {
    Open();
    clock.Advance(100);
    KeyDown(Qt::Key_Control, Qt::ControlModifier);
    clock.Advance(Skip::kStartMs + beats * Skip::kBeatMs);
    const bool skipping = Port().skip.On();
    KeyUp(Qt::Key_Control);
    clock.Advance(10);
    return skipping;
  };
  EXPECT_FALSE(skip_from_start());
  EXPECT_EQ(Speaker(), "D");
  window->close();
  DropKeptPlace(store);

  // The message skip stopped at has been read now.
  EXPECT_FALSE(skip_from_start());
  EXPECT_EQ(Speaker(), "E");
  window->close();
  DropKeptPlace(store);

  // Passing everything, it is still skipping when the messages read are behind it.
  WriteStored(store, kSkipMode, QStringLiteral("all"));
  EXPECT_TRUE(skip_from_start(7));
  EXPECT_GT(Port().backlog.Messages().size(), 6u);
}

}  // namespace
}  // namespace kw::test
