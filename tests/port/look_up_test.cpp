#include "lookup/dictionaries.h"
#include "lookup/edict_fixture.h"
#include "lookup/look_up_panel.h"
#include "port/comforts_fixture.h"
#include "port/input/gamepad_keys.h"
#include "port/look_up/backlog_look_up.h"
#include "port/virtual_pad.h"

#include <QAccessible>
#include <QTextBlock>
#include <QTextDocument>

namespace kw::test {
namespace {

// The game window's look-up, with MeCab as installed and a small EDICT.
class LookUpTest : public ComfortsTest {
 protected:
  // A chapter of one waiting message, typed whole.
  void OpenAt(const QString& message) {
    WriteChapterText(0, {message});
    Open();
    clock.Advance(3000);
    ASSERT_TRUE(Waiting());
    // From the stage: the window system tells a movement only to a new place.
    Point({300, 200});
  }
  LookUpPanel* Shown() const { return FindShown<LookUpPanel>(); }
  // What a screen reader finds for the panel.
  QString Read() const {
    LookUpPanel* panel = Shown();
    if (!panel) return QStringLiteral("<closed>");
    return QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name);
  }
  // The window's rectangle of the cells `from` to `to` (from 0) of the message's first row.
  QRect Cells(int from, int to) const {
    return QRect(window->msg1->geometry().topLeft() + QPoint(from * 16, 0),
                 QSize((to - from + 1) * 16, 16));
  }
  void Point(QPoint at_window) { QTest::mouseMove(window->windowHandle(), at_window); }
  // Rests the pointer on `at_window` and lets the dictionaries load.
  void Rest(QPoint at_window) {
    Point(at_window);
    clock.Advance(MessageLookUp::kRestingMs);
    Dictionaries::Shared().WaitLoaded();
    clock.Advance(MessageLookUp::kLoadingPollMs);
  }

  SmallDictionaries dictionaries;
};

TEST_F(LookUpTest, ThePointerRestingOnAWordShowsItsReadingAndMeaningBesideItToAScreenReader) {
  OpenAt(QStringLiteral("8,1,リコ,時計の町へようこそ。"));
  EXPECT_FALSE(Dictionaries::Shared().Asked());
  Point(Cells(0, 0).center());
  clock.Advance(MessageLookUp::kRestingMs - 50);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(Dictionaries::Shared().Asked());
  clock.Advance(50);
  // The dictionaries load meanwhile; the window goes on and the panel says so.
  EXPECT_TRUE(Dictionaries::Shared().Asked());
  Dictionaries::Shared().WaitLoaded();
  clock.Advance(MessageLookUp::kLoadingPollMs);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Read(), "時計\nとけい\nclock; watch; timepiece");
  EXPECT_TRUE(Shown()->hasFocus());
  EXPECT_FALSE(Shown()->geometry().intersects(Cells(0, 1)));
  EXPECT_TRUE(window->rect().contains(Shown()->geometry()));

  // From word to word by the keys, over the particles too.
  Key(Qt::Key_Right);
  EXPECT_EQ(Read(), "の\nindicates possessive");
  Key(Qt::Key_Right);
  EXPECT_EQ(Read(), "町\nまち\n1. town; block\n2. street; road");
  EXPECT_FALSE(Shown()->geometry().intersects(Cells(3, 3)));
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(Read(), "時計\nとけい\nclock; watch; timepiece");

  // Escape closes the panel alone, and the keyboard goes back where it was.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(FindShown<ComfortsMenu>(), nullptr);
  EXPECT_TRUE(Port().reader.HoldsKeyboard(window->focusWidget()));
  EXPECT_TRUE(Waiting());
}

TEST_F(LookUpTest, ThePointerMovingOffTheWordOrTheMessageGoingOnClosesThePanel) {
  OpenAt(QStringLiteral("8,1,リコ,時計の町へようこそ。"));
  Rest(Cells(0, 0).center());
  ASSERT_NE(Shown(), nullptr);
  // Within the word it stays.
  Point(Cells(1, 1).center());
  clock.Advance(MessageLookUp::kRestingMs);
  EXPECT_EQ(Read(), "時計\nとけい\nclock; watch; timepiece");
  Point(Cells(3, 3).center());
  EXPECT_EQ(Shown(), nullptr);
  clock.Advance(MessageLookUp::kRestingMs);
  EXPECT_EQ(Read(), "町\nまち\n1. town; block\n2. street; road");
  // Punctuation and the space past the message have nothing to show.
  Point(Cells(9, 9).center());
  clock.Advance(MessageLookUp::kRestingMs);
  EXPECT_EQ(Shown(), nullptr);
  Point(Cells(20, 20).center());
  clock.Advance(MessageLookUp::kRestingMs);
  EXPECT_EQ(Shown(), nullptr);

  Rest(Cells(0, 0).center());
  ASSERT_NE(Shown(), nullptr);
  Key(Qt::Key_Return);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LookUpTest, TheKeyGoesThroughInflectedWordsUnknownWordsAndTheHerosName) {
  // The hero named with a word the dictionary knows is a name all the same.
  game.settings.chara_Name = QStringLiteral("時計");
  OpenAt(QStringLiteral("8,1,リコ,＠さん、鐘が鳴った。"));
  Key(Qt::Key_L);
  Dictionaries::Shared().WaitLoaded();
  clock.Advance(MessageLookUp::kLoadingPollMs);
  EXPECT_EQ(Read(), "時計\n主人公の名前 (the hero's name)");
  QStringList read;
  for (int i = 0; i < 6; ++i) {
    Key(Qt::Key_Right);
    read << Read();
  }
  EXPECT_EQ(read, (QStringList{"さん", "鐘\nかね", "が",
                               "鳴った\nなった\n辞書形 鳴る\nto sound; to ring; to resound",
                               "鳴った\nなった\n辞書形 鳴る\nto sound; to ring; to resound",
                               "鳴った\nなった\n辞書形 鳴る\nto sound; to ring; to resound"}));
}

TEST_F(LookUpTest, WithoutTheDictionariesTheFirstLookUpSaysWhatToInstallOnceAndTheGamePlaysOn) {
  Dictionaries::UseFiles({QStringLiteral("/nonexistent/ipadic"), QStringLiteral("/nonexistent")});
  WriteChapterText(0, {QStringLiteral("8,1,リコ,時計の町へ。"), QStringLiteral("8,1,リコ,次。")});
  Open();
  clock.Advance(3000);
  Point({300, 200});
  testing::internal::CaptureStderr();
  Rest(Cells(0, 0).center());
  EXPECT_TRUE(Read().contains(QLatin1String(Dictionaries::kPackages))) << Read().toStdString();
  Point(Cells(3, 3).center());
  clock.Advance(MessageLookUp::kRestingMs);
  Key(Qt::Key_L);
  clock.Advance(MessageLookUp::kLoadingPollMs);
  EXPECT_EQ(Shown(), nullptr);
  const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
  EXPECT_TRUE(said.contains(QLatin1String(Dictionaries::kPackages)));
  Key(Qt::Key_Return);
  clock.Advance(3000);
  EXPECT_EQ(window->msg0->text(), "リコ");
  EXPECT_TRUE(Waiting());
}

// The same by gamepad: X looks up, left and right go from word to word, B closes.
class GamepadLookUpTest : public LookUpTest, public PluggedPad {
 protected:
  GamepadLookUpTest() : PluggedPad(clock) {}
};

TEST_F(GamepadLookUpTest, XLooksUpTheDirectionsGoFromWordToWordAndBCloses) {
  OpenAt(QStringLiteral("8,1,リコ,時計の町へようこそ。"));
  Connect();
  Dictionaries::Shared().WaitLoaded();
  Tap(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(Read(), "時計\nとけい\nclock; watch; timepiece");
  Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Read(), "町\nまち\n1. town; block\n2. street; road");
  Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Read(), "の\nindicates possessive");
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(FindShown<ComfortsMenu>(), nullptr);
  EXPECT_TRUE(Waiting());
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

// The backlog's look-up, on a backlog panel of its own over a window.
class BacklogLookUpTest : public GameFixture {
 protected:
  BacklogLookUpTest() {
    Dictionaries::Shared().WaitLoaded();
    messages.push_back(
        {1, true, false, QStringLiteral("リコ"), {QStringLiteral("時計の町へようこそ。")}});
    messages.push_back({2, true, false, QString(), {QStringLiteral("＠の鐘が鳴った。")}});
    game.settings.chara_Name = QStringLiteral("ラファエル");
    messages.back().lines[0].replace(QStringLiteral("＠"), game.settings.chara_Name);
    window.resize(604, 521);
    panel = new BacklogPanel(messages, &window);
    window.show();
    panel->show();
    panel->ScrollToEnd();
    panel->view()->setFocus();
    look_up = new BacklogLookUp(*panel, clock, game.settings);
    QTest::mouseMove(window.windowHandle(), {2, 2});
  }

  // Where the character `at` of the line `line` lies, in the window.
  QRect CharacterAt(const QString& line, int at) const {
    QTextEdit* view = panel->view();
    const QTextBlock block = view->document()->find(line).block();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + at);
    const QRect left = view->cursorRect(cursor);
    return QRect(view->viewport()->mapTo(&window, left.topLeft()), QSize(8, left.height()));
  }
  QString Read() const {
    if (!look_up->Panel()->isVisible()) return QStringLiteral("<closed>");
    return QAccessible::queryAccessibleInterface(look_up->Panel())->text(QAccessible::Name);
  }
  void Key(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

  SmallDictionaries dictionaries;
  std::vector<ShownMessage> messages;
  QWidget window;
  BacklogPanel* panel;
  BacklogLookUp* look_up;
};

TEST_F(BacklogLookUpTest, ThePointerOnAnyLineOrTheKeyOnTheCaretsLineExplainsItsWords) {
  const QRect clock_word = CharacterAt(QStringLiteral("時計の町へようこそ。"), 0);
  QTest::mouseMove(window.windowHandle(), clock_word.center() + QPoint(6, 0));
  clock.Advance(BacklogLookUp::kRestingMs);
  EXPECT_EQ(Read(), "時計\nとけい\nclock; watch; timepiece");
  EXPECT_FALSE(look_up->Panel()->geometry().intersects(clock_word));
  Key(Qt::Key_Right);
  EXPECT_EQ(Read(), "の\nindicates possessive");
  // Escape closes the look-up alone; the backlog stays.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Read(), "<closed>");
  EXPECT_TRUE(panel->isVisible());

  // The caret stands on the newest message: its hero's name, then on from word to word.
  Key(Qt::Key_L);
  EXPECT_EQ(Read(), "ラファエル\n主人公の名前 (the hero's name)");
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(Read(), "鐘\nかね");
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(Read(), "鳴った\nなった\n辞書形 鳴る\nto sound; to ring; to resound");
  Key(Qt::Key_Right);
  EXPECT_EQ(Read(), "鳴った\nなった\n辞書形 鳴る\nto sound; to ring; to resound");
  // Another key is the backlog's again.
  Key(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace kw::test
