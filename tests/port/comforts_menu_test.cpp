#include "port/comforts/comforts_menu.h"
#include "port/comforts/comforts.h"
#include "port/comforts_display_fixture.h"
#include "port/feed/text_feed.h"
#include "port/input/comfort_keys.h"
#include "settings/stored_keys.h"
#include "support/free_port.h"

#include <QClipboard>
#include <QKeyEvent>

#include <QFontInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace kw::test {
namespace {

// The game window with the comforts and the display, as the program plays it: the comforts menu
// is modal, so what the player does while it is open runs as steps whenever the menu's loop has
// nothing else to do.
class ComfortsMenuTest : public ComfortsDisplayTest {
 protected:
  ComfortsMenuTest() { comforts.SetDisplay(&MakeDisplay()); }
  static ComfortsMenu* Menu() { return FindShown<ComfortsMenu>(); }
  static QStringList Captions() {
    QStringList captions;
    for (const QPushButton* control : Menu()->Controls())
      captions << (control->accessibleName().isEmpty() ? control->text()
                                                       : control->accessibleName());
    return captions;
  }
  // The menu's control read by this name.
  static QPushButton* Named(const QString& name) {
    for (QPushButton* control : Menu()->Controls())
      if (control->accessibleName() == name || control->text() == name) return control;
    ADD_FAILURE() << "no control " << name.toStdString();
    return Menu()->Controls().front();
  }
  static QString Focused() {
    const auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button) return QStringLiteral("<none>");
    return button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
  }
};

// By keyboard alone: Escape opens it on its first control, the arrows and Tab go round, Enter
// presses, Escape goes back to the game, which then takes its keys as before.
TEST_F(ComfortsMenuTest, TheKeyboardChoosesAZoomAndGoesBackToTheGame) {
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二")});
  QStringList captions;
  QStringList focus;
  Then([&] {
    ASSERT_NE(Menu(), nullptr);
    captions = Captions();
    focus << Focused();
    Press(Menu(), Qt::Key_Down);
    focus << Focused();
    Press(Menu(), Qt::Key_Tab);
    focus << Focused();
    Press(Menu(), Qt::Key_Tab, Qt::ShiftModifier);
    focus << Focused();
    Press(Menu(), Qt::Key_Up);
    Press(Menu(), Qt::Key_Up);
    focus << Focused();  // round to the last
    Press(Menu(), Qt::Key_Down);
    Press(Menu(), Qt::Key_Down);
    Press(Menu(), Qt::Key_Down);
    Press(Menu(), Qt::Key_Return);  // 倍率：1.25
  });
  Then([&] { Press(Menu(), Qt::Key_Escape); });
  Press(&game_window, Qt::Key_Escape);
  EXPECT_EQ(captions,
            (QStringList{"倍率：自動", "倍率：1", "倍率：1.25", "倍率：1.5", "倍率：1.75",
                         "倍率：2", "倍率：2.25", "全画面", "ふりがな", "セーブ", "ロード",
                         "スキップ：既読のみ", "キーとボタンの一覧", "ゲームに戻る"}));
  EXPECT_EQ(focus, (QStringList{"倍率：自動", "倍率：1", "倍率：1.25", "倍率：1", "ゲームに戻る"}));
  EXPECT_EQ(display->ChosenZoom(), 1.25);
  EXPECT_DOUBLE_EQ(Ratio(&game_window), 1.25);
  EXPECT_EQ(Menu(), nullptr);
  // The message still waits, and Enter goes on as before.
  Press(&game_window, Qt::Key_Return);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");
}

// By the mouse: full screen on, which greys the zoom steps (full screen has its own), then back;
// the list of keys shows every row of the comforts' table and Escape returns to the menu.
TEST_F(ComfortsMenuTest, AClickTurnsFullScreenOnAndTheKeysListShowsTheTable) {
  Form1& game_window = OpenGame();
  bool zooms_enabled = true;
  QString keys;
  Then([&] { ClickMiddle(Named("全画面")); });
  Then([&] {
    zooms_enabled = Named("倍率：1")->isEnabled();
    ClickMiddle(Named("キーとボタンの一覧"));
  });
  int letters = 0, scrolled = 0, scrolled_back = -1;
  Then([&] {
    keys = Menu()->KeysPage()->isVisible() ? Menu()->KeysPage()->text() : QString();
    // Letters large enough for a handheld's screen at zoom 1, in a list longer than the window,
    // which the arrows scroll.
    letters = QFontInfo(Menu()->KeysPage()->font()).pixelSize();
    QScrollBar* bar = Menu()->findChild<QScrollArea*>()->verticalScrollBar();
    Press(Menu(), Qt::Key_Down);
    Press(Menu(), Qt::Key_Down);
    scrolled = bar->value();
    Press(Menu(), Qt::Key_Up);
    Press(Menu(), Qt::Key_Up);
    scrolled_back = bar->value();
    Press(Menu(), Qt::Key_Escape);
  });
  Then([&] {
    EXPECT_FALSE(Menu()->KeysPage()->isVisible());
    ClickMiddle(Named("ゲームに戻る"));
  });
  Press(&game_window, Qt::Key_Escape);
  EXPECT_TRUE(display->FullScreen());
  EXPECT_FALSE(zooms_enabled);
  EXPECT_EQ(Menu(), nullptr);
  for (const ComfortKey& row : kComfortKeys)
    EXPECT_TRUE(keys.contains(QString::fromUtf8(row.key_words))) << row.key_words;
  EXPECT_GE(letters, 12);
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(scrolled_back, 0);
  EXPECT_NE(display->HostOf(game_window), nullptr);
}

// While the menu is open the chapter waits: the automatic advance goes on afterwards with the
// time it had left.
TEST_F(ComfortsMenuTest, WhileOpenTheAutomaticAdvanceWaits) {
  game.settings.msg_Type = kAutoAdvance;
  game.settings.msg_Timer = 3;
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二")});
  clock.Advance(1000);
  Then([&] { clock.Advance(10000); });
  Then([&] { Press(Menu(), Qt::Key_Escape); });
  Press(&game_window, Qt::Key_Escape);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "一");
  clock.Advance(1900);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "一");
  clock.Advance(200);
  EXPECT_EQ(game_window.message.msg1_image.DrawnTexts().front().text, "二");
}

// The text feed's rows, between full screen and the keys: by mouse and keyboard they switch the
// feed at once, and the store keeps what they chose for the next run. The WebSocket comes back
// on at the port the store named.
TEST_F(ComfortsMenuTest, TheTextFeedRowsSwitchItAndTheStoreKeepsIt) {
  const quint16 free = FreePort();
  ASSERT_NE(free, 0);
  const QString port = QString::number(free);
  WriteStored(store, kTextWebSocket, port);
  QStringList warned;
  const auto warn = [&](const QString& text) { warned << text; };
  TextFeed feed(store, warn);
  comforts.SetTextFeed(&feed);
  QGuiApplication::clipboard()->setText(QStringLiteral("the player's own"));
  Form1& game_window = OpenGame({QStringLiteral("8,1,リコ,一"), QStringLiteral("8,1,リコ,二")});
  QStringList captions;
  // The rows as the menu shows them, the feed as it is and the store, after each press.
  QStringList seen;
  const auto look = [&] {
    const auto on = [](bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); };
    seen << QStringLiteral("%1 %2 | %3 %4 | %5 %6")
                .arg(on(Named("テキスト：クリップボード")->isChecked()),
                     on(Named("テキスト：WebSocket")->isChecked()), on(feed.ToClipboard()),
                     on(feed.Serving()), ReadStored(store, kTextClipboard),
                     ReadStored(store, kTextWebSocket));
  };
  Then([&] {
    captions = Captions();
    look();
    ClickMiddle(Named("テキスト：クリップボード"));
  });
  Then([&] {
    look();
    Press(Menu(), Qt::Key_Down);
    Press(Menu(), Qt::Key_Return);
    // Enter held down switches it once, not once for each press the keyboard repeats.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                       true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeated);
  });
  Then([&] {
    look();
    Press(Menu(), Qt::Key_Space);
  });
  Then([&] {
    look();
    Press(Menu(), Qt::Key_Escape);
  });
  Press(&game_window, Qt::Key_Escape);
  EXPECT_EQ(captions.mid(7, 4),
            (QStringList{"全画面", "テキスト：クリップボード", "テキスト：WebSocket", "ふりがな"}));
  EXPECT_EQ(seen, (QStringList{"off on | off on | 0 " + port, "on on | on on | 1 " + port,
                               "on off | on off | 1 0", "on on | on on | 1 " + port}));
  EXPECT_TRUE(warned.isEmpty()) << warned.join('\n').toStdString();
  // The message shown before the clipboard was switched on stays out of it.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "the player's own");
  Press(&game_window, Qt::Key_Return);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "リコ「二」");
}

}  // namespace
}  // namespace kw::test
