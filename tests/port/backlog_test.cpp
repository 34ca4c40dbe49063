#include "port/comforts_fixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace kw::test {
namespace {

class BacklogTest : public ComfortsTest {
 protected:
  QScrollBar* Bar() const { return Panel()->view()->verticalScrollBar(); }
  // What the backlog lists when `open` has opened it; Escape then closes it.
  QString ListedOn(const std::function<void()>& open) {
    QString listed;
    Then([&] {
      listed = Listed();
      Key(Qt::Key_Escape);
    });
    open();
    return listed;
  }
};

TEST_F(BacklogTest, ListsTheChaptersMessagesInOrderWithTheHerosNameAndStartsAfreshEachChapter) {
  WriteChapterText(1,
                   {"8,1,リコ,おはよう、＠さん。", "9,2,,鐘が鳴る。", "8,3,ヨハン,一行目,二行目"});
  WriteChapterText(2, {"8,1,リコ,次の章"});
  Store("Chapter_no", "1");
  game.settings.play_Chapter = 1;
  game.settings.chara_Name = QStringLiteral("リナ");
  Open();
  clock.Advance(100);
  Key(Qt::Key_Return);
  EXPECT_EQ(ListedOn([&] { Wheel(+1); }),
            "リコ\nおはよう、リナさん。\n鐘が鳴る。\nヨハン\n一行目\n二行目");
  EXPECT_EQ(Panel(), nullptr);

  Key(Qt::Key_Return);
  clock.Advance(1000);
  ASSERT_EQ(window->msg0->text(), "リコ");
  EXPECT_EQ(ListedOn([&] { Key(Qt::Key_PageUp); }), "リコ\n次の章");
}

// A screen reader speaks what takes the keyboard: after Home or End, the whole line reached;
// the arrows then go on from there on the list itself.
TEST_F(BacklogTest, HomeAndEndHaveTheLineReachedReadAndTheArrowsGoOnFromIt) {
  WriteChapterText(0, {"8,1,リコ,一行目,二行目", "8,3,ヨハン,最後の行"});
  Open();
  clock.Advance(100);
  Key(Qt::Key_Return);
  QStringList read;
  const auto look = [&] {
    QWidget* keyboard = QApplication::focusWidget();
    read << (keyboard == Panel()->view()
                 ? QStringLiteral("list: ") + Panel()->view()->textCursor().block().text()
                 : keyboard->accessibleName());
  };
  Then([&] {
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_Up}) {
      Key(key);
      look();
    }
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_EQ(read, (QStringList{"リコ", "list: 一行目", "最後の行", "リコ", "list: リコ"}));
}

TEST_F(BacklogTest, OpensOnlyOnceAMessageWasShownAndNeverOverTheNameEntry) {
  WriteChapter(0, {"0,1", "8,1,A,x", "C", "8,1,B,y"});
  Open();
  clock.Advance(100);
  Key(Qt::Key_PageUp);
  Wheel(+1);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_TRUE(window->tm_Wait.Enabled());
  clock.Advance(1000);
  QRect covered;
  Then([&] {
    covered = Panel()->geometry();
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(covered.contains(window->main->geometry()));
  EXPECT_TRUE(covered.contains(window->Label2->geometry()));

  // The name entry keeps the wheel and the keys to itself, over its strip and beside it.
  bool opened_over_entry = false;
  clock.SetIdleHook([&] {
    if (auto* entry = FindShown<Form3>(); entry && !entry->Text1->text().isEmpty()) {
      Wheel(+1, entry->mapTo(window.get(), entry->Text1->geometry().center()));
      Wheel(+1, {300, 200});
      Key(Qt::Key_PageUp);
      opened_over_entry = opened_over_entry || Panel() != nullptr;
      entry->Text1->clear();
      return true;
    }
    return Idle();
  });
  Key(Qt::Key_Return);
  EXPECT_FALSE(opened_over_entry);
  EXPECT_EQ(window->msg0->text(), "B");
}

TEST_F(BacklogTest, OpensAtTheNewestScrollsAndClosesOnlyTheWaysItShould) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("9,1,S,line " + std::to_string(i));
  lines.push_back("8,1,T,last");
  lines.push_back("8,1,U,after");
  WriteChapter(0, lines);
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"Escape", [this] { Key(Qt::Key_Escape); }},
      {"right click", [this] { RightClick(); }},
      {"right click beside the list",
       [this] {
         RightClick({300, 515});
       }},
      {"wheel down at the end", [this] { Wheel(-1); }},
      {"Page Down at the end", [this] { Key(Qt::Key_PageDown); }},
  };
  // Enter asks to go back to the message at the caret; answered no, the panel stays.
  answer_yes = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropKeptPlace(store);  // each case reads the chapter from its beginning
    Open();
    clock.Advance(100);
    ASSERT_TRUE(Waiting());
    int opened_at = -1, after_up = -1, after_wheel = -1, top = -1, after_page = -1;
    bool open_before_close = false;
    Then([&] {
      opened_at = Bar()->value();
      EXPECT_EQ(opened_at, Bar()->maximum());
      Key(Qt::Key_Up);
      after_up = Bar()->value();
      // The wheel down short of the end scrolls, and the keys of the game reach nothing.
      Wheel(-1);
      after_wheel = Bar()->value();
      Key(Qt::Key_Home);
      top = Bar()->value();
      // Page Down short of the end scrolls.
      Key(Qt::Key_PageDown);
      after_page = Panel() ? Bar()->value() : -1;
      Key(Qt::Key_Return);
      Key(Qt::Key_Space);
      Wheel(-1);
      Key(Qt::Key_End);
      open_before_close = Panel() != nullptr;
      c.close();
    });
    Key(Qt::Key_PageUp);
    EXPECT_GT(opened_at, 0);
    EXPECT_LT(after_up, opened_at);
    EXPECT_GT(after_wheel, after_up);
    EXPECT_EQ(top, 0);
    EXPECT_GT(after_page, 0);
    EXPECT_TRUE(open_before_close);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(window->msg0->text(), "T");
    EXPECT_TRUE(Waiting());
    // The game's own keys work again.
    Key(Qt::Key_Return);
    EXPECT_EQ(window->msg0->text(), "U");
    window->close();
  }
}

TEST_F(BacklogTest, WhileOpenNoTimerFiresAndEachGoesOnWithTheTimeItHadLeft) {
  WriteChapter(1, {"9,1,A,x", "0,5", "8,1,B,y", "8,1,C,z"});
  WriteChapter(2, {"8,1,D,w"});
  Store("Chapter_no", "1");
  game.settings.play_Chapter = 1;
  game.settings.msg_Type = kAutoAdvance;
  game.settings.msg_Timer = 2;
  game.settings.msg_Speed = kSpeedFastest;
  Open();
  // The pause: opened 2 s into its 5, held 10 s, then 3 s more.
  clock.Advance(100 + 2000);
  clock.After(10000, [&] { Key(Qt::Key_Escape); });
  Key(Qt::Key_PageUp);
  EXPECT_EQ(clock.Now(), 12100);
  EXPECT_EQ(window->msg0->text(), "A");
  clock.Advance(2999);
  EXPECT_EQ(window->msg0->text(), "A");
  clock.Advance(1);
  EXPECT_EQ(window->msg0->text(), "B");
  // Auto advance: opened 1.5 s into its 2, held 30 s.
  clock.Advance(1500);
  clock.After(30000, [&] { Key(Qt::Key_Escape); });
  Wheel(+1);
  EXPECT_EQ(window->msg0->text(), "B");
  clock.Advance(499);
  EXPECT_EQ(window->msg0->text(), "B");
  clock.Advance(1);
  EXPECT_EQ(window->msg0->text(), "C");
  // Between chapters: opened 0.4 s into the second.
  clock.Advance(2000);
  ASSERT_TRUE(window->tm_Next.Enabled());
  clock.Advance(400);
  clock.After(8000, [&] { Key(Qt::Key_Escape); });
  Key(Qt::Key_PageUp);
  clock.Advance(599);
  EXPECT_EQ(window->msg0->text(), "");
  clock.Advance(1);
  EXPECT_EQ(window->msg0->text(), "D");
}

TEST_F(BacklogTest, DuringTypingTheMessageWaitsUnderThePanelAndIsListedOnceWhole) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,abcdefgh"});
  game.settings.msg_Speed = kSpeedSlow;  // 150 ms a character
  Open();
  clock.Advance(100 + 150);
  ASSERT_TRUE(Waiting());
  QString listed;
  QImage at_open, at_close;
  qint64 closed_at = 0;
  clock.After(400, [&] {
    Then([&] {
      listed = Listed();
      at_open = window->message.msg1_image.Image();
    });
    clock.After(5000, [&] {
      at_close = window->message.msg1_image.Image();
      closed_at = clock.Now();
      Key(Qt::Key_Escape);
    });
    Key(Qt::Key_PageUp);
  });
  Key(Qt::Key_Return);  // types B, with the panel opened on the way
  EXPECT_EQ(listed, "A\nx");
  EXPECT_EQ(at_open, at_close);
  EXPECT_TRUE(Waiting());
  // Five characters were left when the panel closed.
  EXPECT_GE(clock.Now(), closed_at + 4 * 150);
  EXPECT_EQ(ListedOn([&] { Key(Qt::Key_PageUp); }), "A\nx\nB\nabcdefgh");
}

TEST_F(BacklogTest, TheTextCanBeSelectedAndCopied) {
  WriteChapterText(0, {"8,1,リコ,こんにちは。,いい天気ね。"});
  Open();
  clock.Advance(100);
  QString selected;
  Then([&] {
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    selected = Panel()->view()->textCursor().selectedText();
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_EQ(selected, QStringLiteral("リコ\u2029こんにちは。\u2029いい天気ね。"));
  EXPECT_EQ(QApplication::clipboard()->text(), "リコ\nこんにちは。\nいい天気ね。");
}

// A long chapter: 250 messages of every shape (narration, a name without lines, lines without
// a name, none of either).
std::vector<ShownMessage> LongChapter() {
  std::vector<ShownMessage> messages;
  for (int i = 0; i < 250; ++i) {
    ShownMessage m;
    m.line = i + 1;
    m.waits = true;
    if (i % 4 != 1) m.speaker = QStringLiteral("話し手%1").arg(i);
    if (i % 4 != 2) m.lines = {QStringLiteral("一行目%1").arg(i), QStringLiteral("二行目")};
    if (i % 7 == 3) m.lines.clear();
    messages.push_back(m);
  }
  return messages;
}

struct ListedBlock {
  QString text;
  int top_margin;
  bool bold;
  bool operator==(const ListedBlock&) const = default;
};

std::vector<ListedBlock> BlocksOf(const QTextDocument& document) {
  std::vector<ListedBlock> blocks;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    blocks.push_back({b.text(), static_cast<int>(b.blockFormat().topMargin()),
                      b.begin().atEnd() ? b.charFormat().font().bold()
                                        : b.begin().fragment().charFormat().font().bold()});
  return blocks;
}

// What the whole chapter lists: each message's name in bold, then its lines, every message but
// the first 12 pixels below the one before.
std::vector<ListedBlock> WholeList(const std::vector<ShownMessage>& messages) {
  std::vector<ListedBlock> blocks;
  for (size_t i = 0; i < messages.size(); ++i) {
    int gap = i == 0 ? 0 : 12;
    if (!messages[i].speaker.isEmpty()) blocks.push_back({messages[i].speaker, gap, true}), gap = 0;
    for (const QString& line : messages[i].lines) blocks.push_back({line, gap, false}), gap = 0;
  }
  return blocks;
}

// Opening lists only the newest messages; the earlier ones come as the view nears the top, and
// once all are there the list is the whole chapter's, block by block.
TEST(LongBacklog, ListsEarlierMessagesAsTheViewNearsTheTopAndEndsAsTheWholeList) {
  const std::vector<ShownMessage> messages = LongChapter();
  QWidget window;
  window.resize(605, 521);
  window.show();
  BacklogPanel panel(messages, &window);
  panel.show();
  panel.ScrollToEnd();
  const QTextDocument& document = *panel.view()->document();
  const std::vector<ListedBlock> whole = WholeList(messages);
  ASSERT_LT(document.blockCount(), static_cast<int>(whole.size()) / 2);
  // What is listed is the end of the whole list, the first message listed without a gap.
  std::vector<ListedBlock> newest(whole.end() - document.blockCount(), whole.end());
  newest.front().top_margin = 0;
  EXPECT_EQ(BlocksOf(document), newest);
  // The caret stands where the newest message's lines begin.
  EXPECT_EQ(panel.view()->textCursor().block().text(), "一行目249");

  QScrollBar* bar = panel.view()->verticalScrollBar();
  // A line near the top of the view, and a selection on it, stay where they are as more is
  // listed above.
  bar->setValue(bar->pageStep() + 40);
  const QTextCursor seen = panel.view()->cursorForPosition(QPoint(2, 30));
  QTextCursor selection = seen;
  selection.movePosition(QTextCursor::StartOfBlock);
  selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  panel.view()->setTextCursor(selection);
  const int stood = bar->value();
  const QString seen_line = seen.block().text();
  const int seen_y = panel.view()->cursorRect(seen).top();
  const QString selected = panel.view()->textCursor().selectedText();
  const int listed = document.blockCount();
  bar->setValue(bar->pageStep() - 1);
  EXPECT_GT(document.blockCount(), listed);
  // The view stays on what it showed: as far from it as it was moved.
  bar->setValue(bar->value() + stood - (bar->pageStep() - 1));
  const QTextCursor again = panel.view()->cursorForPosition(QPoint(2, 30));
  EXPECT_EQ(again.block().text(), seen_line);
  EXPECT_NEAR(panel.view()->cursorRect(again).top(), seen_y, 1);
  EXPECT_EQ(panel.view()->textCursor().selectedText(), selected);

  // Home lists the rest and goes to the first message.
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QApplication::sendEvent(panel.view(), &home);
  EXPECT_EQ(BlocksOf(document), whole);
  EXPECT_EQ(bar->value(), 0);
}

// Opened, the caret stands where the newest message's words begin, whatever its shape.
TEST(LongBacklog, TheCaretStandsOnTheNewestMessageWhateverItsShape) {
  struct Case {
    const char* speaker;
    QStringList lines;
    const char* caret;
  };
  const Case cases[] = {
      {"A", {"一", "二"}, "一"}, {"", {"一"}, "一"}, {"A", {}, "A"},  // a name alone
  };
  QWidget window;
  window.resize(605, 521);
  window.show();
  for (const Case& c : cases) {
    const std::vector<ShownMessage> messages = {
        {1, true, false, QStringLiteral("B"), {QStringLiteral("前")}},
        {2, true, false, QString::fromUtf8(c.speaker), c.lines}};
    BacklogPanel panel(messages, &window);
    panel.show();
    panel.ScrollToEnd();
    const QTextCursor caret = panel.view()->textCursor();
    EXPECT_EQ(caret.block().text(), QString::fromUtf8(c.caret)) << c.caret;
    EXPECT_LT(caret.position(), panel.view()->document()->characterCount());
  }
}

}  // namespace
}  // namespace kw::test
