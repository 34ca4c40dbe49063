#include "port/comforts_fixture.h"
#include "support/active_window.h"

#include <algorithm>
#include <set>

namespace kw::test {
namespace {

class SkipTest : public ComfortsTest {
 protected:
  // These cases read chapters the player has not read: skip is to pass every message.
  SkipTest() { WriteStored(store, kSkipMode, QStringLiteral("all")); }
  void HoldCtrl() { KeyDown(Qt::Key_Control, Qt::ControlModifier); }
  void LetGoOfCtrl() { KeyUp(Qt::Key_Control); }
  // The presses the keyboard repeats while Ctrl stays down, to whatever has the keyboard.
  void CtrlRepeats(int ms) {
    for (int at = 0; at < ms; at += 30) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
      QSpontaneKeyEvent::setSpontaneous(&press);
      QWidget* target = QApplication::focusWidget();
      qApp->notify(target ? target : window.get(), &press);
      clock.Advance(30);
    }
  }
  // Reads on by hand, Enter at every message, until the chapter has ended.
  void ReadByHand() {
    for (int i = 0; i < 1000 && !window->tm_Next.Enabled(); ++i) {
      if (Waiting()) Key(Qt::Key_Return);
      clock.Advance(100);
    }
  }
  std::vector<int> SoundFlags() const {
    std::vector<int> flags;
    for (const auto& r : sound.requests) flags.push_back(r.flags);
    return flags;
  }
};

// The writes of `writes` less the places kept for the messages at `lines`, each written as
// chapter, line and check.
std::vector<QString> WithoutPlacesOf(const std::vector<QString>& writes, std::set<int> lines) {
  std::vector<QString> kept;
  for (size_t i = 0; i < writes.size(); ++i) {
    if (writes[i].startsWith("resume/Chapter=") && i + 2 < writes.size() &&
        writes[i + 1].startsWith("resume/Line=") &&
        lines.count(writes[i + 1].mid(QString("resume/Line=").size()).toInt())) {
      i += 2;
      continue;
    }
    kept.push_back(writes[i]);
  }
  return kept;
}

TEST_F(SkipTest, ReadsAChapterToItsEndAtOnceAndStoresWhatReadingByHandStores) {
  WriteData("snd/bell.wav", "RIFF");
  WriteChapter(1, {"8,1,A,abcdef", "0,32", "1,bell.wav", "9,2,B,def", "8,2,C,ghi", "2,bell.wav",
                   "8,3,D,jkl", "0,3"});
  WriteChapter(2, {"8,1,E,x", "8,1,F,y"});
  game.settings.play_Chapter = 1;
  Store("Chapter_no", "1");
  store.ClearWrites();
  Open();
  clock.Advance(100);
  ReadByHand();
  const auto by_hand = store.Writes();
  const auto flags_by_hand = SoundFlags();
  const qint64 took_by_hand = clock.Now();
  window->close();

  game.settings.play_Chapter = 1;
  Store("Chapter_no", "1");
  store.ClearWrites();
  sound.requests.clear();
  Open();
  const qint64 start = clock.Now();
  clock.Advance(100);
  ASSERT_TRUE(Waiting());
  HoldCtrl();
  clock.Advance(Skip::kStartMs);
  EXPECT_TRUE(Port().skip.On());
  for (int i = 0; i < 100 && !window->tm_Next.Enabled(); ++i) clock.Advance(10);
  // The messages skip passed over never waited for the player: their places are not kept.
  EXPECT_EQ(store.Writes(), WithoutPlacesOf(by_hand, {5, 7}));
  ASSERT_NE(WithoutPlacesOf(by_hand, {5, 7}), by_hand);
  // The game's own first write is the progress; the port keeps the place as each message waits.
  const auto progress = std::find_if(by_hand.begin(), by_hand.end(), [](const QString& write) {
    return write.startsWith("setting/");
  });
  ASSERT_NE(progress, by_hand.end());
  EXPECT_EQ(*progress, "setting/Chapter_no=2");
  // The sound that reading by hand waits for is only started.
  EXPECT_EQ(flags_by_hand, (std::vector<int>{SND_SYNC, SND_ASYNC}));
  EXPECT_EQ(SoundFlags(), (std::vector<int>{SND_ASYNC, SND_ASYNC}));
  // Over the pause of 32 seconds and the one of 3 at the end, in a second or less once it began.
  EXPECT_GT(took_by_hand, 35000);
  EXPECT_LT(clock.Now() - start, Skip::kStartMs + 1000);
  // The chapter's end stops it: the next chapter waits at its first message, Ctrl still held.
  EXPECT_FALSE(Port().skip.On());
  clock.Advance(3000);
  EXPECT_EQ(window->msg0->text(), "E");
  EXPECT_TRUE(Waiting());
}

TEST_F(SkipTest, TheNameEntryAndTheDialogAfterThePrologueStopIt) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y", "C", "8,1,C,z", "8,1,D,w"});
  WriteChapter(1, {"8,1,E,v"});
  Open();
  std::vector<bool> skipping_under;
  clock.SetIdleHook([&] {
    if (FindShown<Form3>() || FindShown<Form2>()) skipping_under.push_back(Port().skip.On());
    return Idle();
  });
  clock.Advance(100);
  HoldCtrl();
  clock.Advance(1000);
  ASSERT_EQ(proposed_names.size(), 1);
  EXPECT_EQ(window->msg0->text(), "C");
  EXPECT_TRUE(Waiting());
  // Ctrl pressed again goes on to the end of the prologue.
  LetGoOfCtrl();
  HoldCtrl();
  clock.Advance(1000);
  EXPECT_EQ(settings_dialogs, 1);
  EXPECT_EQ(skipping_under, (std::vector<bool>{false, false}));
  EXPECT_EQ(Stored("Chapter_no"), "1");
  clock.Advance(3000);
  EXPECT_EQ(window->msg0->text(), "E");
}

TEST_F(SkipTest, OnceStoppedItStaysStoppedWhileCtrlIsHeldAndRepeats) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y", "C", "8,1,C,z", "8,1,D,w", "8,1,E,v"});
  struct Case {
    const char* name;
    std::function<void()> stop;
    QString shown_after;
  };
  const Case cases[] = {
      {"the name entry", [this] { clock.Advance(1000); }, "C"},
      {"another program takes the keyboard",
       [this] {
         clock.Advance(Skip::kStartMs);
         SetActiveWindow(nullptr);
         clock.Advance(1000);
         window->activateWindow();
       },
       "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    clock.Advance(100);
    HoldCtrl();
    c.stop();
    EXPECT_FALSE(Port().skip.On());
    EXPECT_EQ(window->msg0->text(), c.shown_after);
    CtrlRepeats(1000);
    EXPECT_FALSE(Port().skip.On());
    EXPECT_EQ(window->msg0->text(), c.shown_after);
    LetGoOfCtrl();
    window->close();
    DropKeptPlace(store);
  }
}

TEST_F(SkipTest, OnlyCtrlHeldAloneSkipsAndEnterOrSpaceWithCtrlKeepTheirMeaning) {
  std::vector<std::string> lines;
  for (char c = 'A'; c <= 'T'; ++c) lines.push_back(std::string("8,1,") + c + ",x");
  WriteChapter(0, lines);
  struct Case {
    const char* name;
    std::function<void()> keys;
    QString shown_after;
  };
  const Case cases[] = {
      {"Ctrl held", [this] { HoldCtrl(); }, "K"},
      {"Ctrl with Enter",
       [this] {
         HoldCtrl();
         Key(Qt::Key_Return, Qt::ControlModifier);
       },
       "B"},
      {"Ctrl with Space",
       [this] {
         HoldCtrl();
         Key(Qt::Key_Space, Qt::ControlModifier);
       },
       "B"},
      {"Ctrl and Shift",
       [this] {
         KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
         KeyDown(Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
       },
       "A"},
      {"Ctrl with another key",
       [this] {
         HoldCtrl();
         Key(Qt::Key_A, Qt::ControlModifier);
       },
       "A"},
      // A shortcut's Ctrl, held a moment before its key, skips nothing.
      {"Ctrl held a moment, then plus",
       [this] {
         HoldCtrl();
         clock.Advance(400);
         Key(Qt::Key_Plus, Qt::ControlModifier);
       },
       "A"},
      {"Ctrl held a moment, then Enter",
       [this] {
         HoldCtrl();
         clock.Advance(400);
         Key(Qt::Key_Return, Qt::ControlModifier);
       },
       "B"},
      {"Ctrl let go at once",
       [this] {
         HoldCtrl();
         clock.Advance(100);
         LetGoOfCtrl();
       },
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    clock.Advance(100);
    c.keys();
    // The first step comes 600 ms after Ctrl went down, then one every 20 ms.
    clock.Advance(Skip::kStartMs + 9 * Skip::kBeatMs);
    EXPECT_EQ(window->msg0->text(), c.shown_after);
    LetGoOfCtrl();
    clock.Advance(1000);
    EXPECT_EQ(window->msg0->text(), c.shown_after);
    window->close();
    DropKeptPlace(store);
  }
}

// Until Ctrl has been held long enough the game plays on as if it were not held: the message
// being typed goes on being typed, and is read out once whole.
TEST_F(SkipTest, BeforeItBeginsTheMessageBeingTypedIsTypedAndReadAsEver) {
  WriteChapter(0, {"8,1,A,abcdefghij", "8,1,B,x"});
  game.settings.msg_Speed = kSpeedSlow;
  Open();
  // Ctrl goes down while the message is typed, and plus follows 0.4 s later.
  QString read_at_plus = QStringLiteral("?");
  bool whole_at_plus = true;
  clock.At(100 + 150, [&] { HoldCtrl(); });
  clock.At(100 + 150 + 400, [&] {
    read_at_plus = window->msg1->accessibleName();
    whole_at_plus = Waiting();
    Key(Qt::Key_Plus, Qt::ControlModifier);
    LetGoOfCtrl();
  });
  clock.Advance(100);
  clock.Advance(3000);
  EXPECT_EQ(read_at_plus, "");
  EXPECT_FALSE(whole_at_plus);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(window->msg1->accessibleName(), "A「abcdefghij」");
  EXPECT_EQ(window->msg0->text(), "A");
}

TEST_F(SkipTest, KeepsThePlaceOnceWhereItStopsAndNoneOfTheMessagesItPassed) {
  std::vector<std::string> lines;
  for (char c = 'A'; c <= 'T'; ++c) lines.push_back(std::string("8,1,") + c + ",x");
  WriteChapter(1, lines);
  game.settings.play_Chapter = 1;
  Open();
  clock.Advance(100);
  ASSERT_EQ(ReadKeptPlace(store)->line, 1);
  store.ClearWrites();
  HoldCtrl();
  clock.Advance(Skip::kStartMs + 5 * Skip::kBeatMs);
  EXPECT_TRUE(store.Writes().empty());
  LetGoOfCtrl();
  ASSERT_TRUE(Waiting());
  const int stopped_at = window->msg0->text().at(0).unicode() - 'A' + 1;
  ASSERT_GT(stopped_at, 3);
  EXPECT_EQ(store.Writes().size(), 3u);
  EXPECT_EQ(ReadKeptPlace(store)->line, stopped_at);
  // The window closing finds the place kept already.
  window->close();
  EXPECT_EQ(store.Writes().size(), 3u);
}

// A message that skip passes over is drawn whole and brought to the screen once, where typing
// brings each character's cell on its own.
TEST_F(SkipTest, AHurriedMessageReachesTheScreenOnceAndWhole) {
  WriteChapter(1, {"8,1,A,ab", "8,1,B,cdef,ghij", "8,1,C,k"});
  game.settings.play_Chapter = 1;
  Open();
  clock.Advance(100);
  ASSERT_EQ(window->msg0->text(), "A");
  struct CountPaints : QObject {
    std::vector<QRect> painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        painted.push_back(static_cast<QPaintEvent*>(event)->rect());
      return false;
    }
  } paints;
  window->msg1->installEventFilter(&paints);
  HoldCtrl();
  clock.Advance(Skip::kStartMs);
  ASSERT_EQ(window->msg0->text(), "B");
  window->msg1->removeEventFilter(&paints);
  // The clearing of the area, then the message's two rows together.
  ASSERT_EQ(paints.painted.size(), 2u);
  const QRect rows = paints.painted.back();
  // Both rows, four characters wide.
  EXPECT_GE(rows.width(), 4 * 8);
  EXPECT_GE(rows.height(), 18 + 12);
  LetGoOfCtrl();
}

}  // namespace
}  // namespace kw::test
