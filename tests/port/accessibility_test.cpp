#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/picture_button.h"
#include "port/comforts_fixture.h"
#include "port/reading/skip.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace kw::test {
namespace {

// What a screen reader finds through Qt's accessibility interfaces. (The headless platform runs
// no accessibility bridge, so the events that tell a reader of a change are not seen here; Qt
// sends one whenever an accessible name is set.)
class AccessibilityTest : public ComfortsTest {
 protected:
  static QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  static QString Name(QObject* object) { return Of(object)->text(QAccessible::Name); }
};

TEST_F(AccessibilityTest, TheMessageAreaReadsEachMessageOnceItIsComplete) {
  WriteChapterText(
      0, {"8,1,リコ,こんにちは、＠さん。,いい天気ね。", "8,2,,鐘が鳴る。", "8,1,リコ,ね。"});
  game.settings.chara_Name = QStringLiteral("リナ");
  game.settings.msg_Speed = kSpeedSlow;
  Open();
  QString while_typing;
  clock.At(100 + 3 * 150, [&] { while_typing = Name(window->msg1); });
  clock.Advance(100 + 20 * 150);
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(while_typing, "");
  EXPECT_EQ(Of(window->msg1)->role(), QAccessible::StaticText);
  EXPECT_EQ(Name(window->msg1), "リコ「こんにちは、リナさん。いい天気ね。」");
  EXPECT_EQ(Name(window->msg0), "リコ");

  // While the next message is typed the reader still finds the last whole one.
  clock.After(2 * 150, [&] { while_typing = Name(window->msg1); });
  Key(Qt::Key_Return);
  EXPECT_EQ(while_typing, "リコ「こんにちは、リナさん。いい天気ね。」");
  EXPECT_EQ(Name(window->msg1), "鐘が鳴る。");

  // The ▼ mark is a button a screen reader can press.
  QAccessibleInterface* next = Of(window->lbl_Next);
  EXPECT_EQ(next->role(), QAccessible::Button);
  EXPECT_EQ(next->text(QAccessible::Name), "次へ");
  next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  clock.Advance(1000);
  EXPECT_EQ(window->msg0->text(), "リコ");
  EXPECT_EQ(Name(window->msg1), "リコ「ね。」");
  // A label that only lies over the stage is no button.
  EXPECT_NE(Of(window->huki)->role(), QAccessible::Button);
}

TEST_F(AccessibilityTest, TheMessageAreaTakesTheKeyboardSoEachMessageIsSpokenAndSkipSaysOne) {
  WriteChapterText(0, {"8,1,リコ,一つ目", "8,1,リコ,二つ目", "8,1,リコ,三つ目", "8,1,リコ,四つ目",
                       "8,1,リコ,五つ目"});
  Open();
  clock.Advance(100);
  ASSERT_TRUE(Waiting());
  // A screen reader speaks what takes the keyboard: a voice of the message area, named with it.
  QWidget* first = window->focusWidget();
  ASSERT_TRUE(Port().reader.HoldsKeyboard(first));
  EXPECT_EQ(Name(first), "リコ「一つ目」");
  // Enter still reaches the game from there; the next message goes to the other voice.
  Key(Qt::Key_Return);
  clock.Advance(1000);
  EXPECT_EQ(Name(window->msg1), "リコ「二つ目」");
  QWidget* second = window->focusWidget();
  ASSERT_TRUE(Port().reader.HoldsKeyboard(second));
  EXPECT_NE(second, first);
  EXPECT_EQ(Name(second), "リコ「二つ目」");
  // Nothing of the voices shows or takes a click.
  EXPECT_TRUE(second->testAttribute(Qt::WA_TransparentForMouseEvents));

  // Skip passes messages without a word, and says the one it stops at; here it passes every
  // message, read or not.
  WriteStored(store, kSkipMode, QStringLiteral("all"));
  QStringList named;
  const auto look = [&] {
    const QString now = Name(window->msg1);
    if (named.isEmpty() || named.back() != now) named << now;
  };
  KeyDown(Qt::Key_Control, Qt::ControlModifier);
  for (int t = 0; t < Skip::kStartMs + 2 * Skip::kBeatMs + 5; t += 5) {
    clock.Advance(5);
    look();
  }
  ASSERT_TRUE(Port().skip.On());
  KeyUp(Qt::Key_Control);
  clock.Advance(10);
  look();
  ASSERT_FALSE(Port().skip.On());
  ASSERT_EQ(named.size(), 2) << named.join(" / ").toStdString();
  EXPECT_EQ(named.back(), QStringLiteral("リコ「") +
                              window->message.msg1_image.DrawnTexts().front().text +
                              QStringLiteral("つ目」"));

  // The hidden button of the window is not among what a reader finds.
  QAccessibleInterface* found = Of(window.get());
  for (int i = 0; i < found->childCount(); ++i) {
    auto* control = qobject_cast<QWidget*>(found->child(i)->object());
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isHidden()) << control->metaObject()->className();
  }
  EXPECT_EQ(found->indexOfChild(Of(window->Command1)), -1);
}

TEST_F(AccessibilityTest, TheTitleMenuAndTheDialogsNameTheirControls) {
  Form0 title(game);
  const std::pair<const Form0::Button*, const char*> buttons[] = {{&title.pic_new, "NEW GAME"},
                                                                  {&title.pic_load, "CONTINUE"},
                                                                  {&title.pic_end, "END"},
                                                                  {&title.pic_info, "VERSION"},
                                                                  {&title.pic_aboutnn, "PROFILE"}};
  for (const auto& [button, caption] : buttons) {
    QAccessibleInterface* face = Of((*button)[0]);
    EXPECT_EQ(face->role(), QAccessible::Button) << caption;
    EXPECT_EQ(face->text(QAccessible::Name), caption);
  }

  Form3 name_entry(game);
  EXPECT_EQ(Name(name_entry.Text1), name_entry.Label4->text());
  Form2 settings(game);
  EXPECT_EQ(Name(settings.VScroll1), "オートの間隔（秒）");
  EXPECT_EQ(Name(settings.Option1[3]), "表示スピード 最速");
}

// What takes the keyboard as the name entry opens is read with the prompt, so a player who
// cannot see it is told to type.
TEST_F(AccessibilityTest, TheNameEntryTellsToTypeTheName) {
  WriteChapterText(0, {"8,1,リコ,一", "C", "8,1,リコ,二"});
  Open();
  clock.Advance(100);
  QString read, described;
  clock.SetIdleHook([&] {
    Form3* entry = FindShown<Form3>();
    if (!entry) return Idle();
    QWidget* keyboard = QApplication::focusWidget();
    read = keyboard ? Name(keyboard) : QString();
    described = keyboard ? Of(keyboard)->text(QAccessible::Description) : QString();
    return Idle();
  });
  Key(Qt::Key_Return);
  EXPECT_EQ(read, "彼の名前を入力してください");
  EXPECT_EQ(described, "彼の名前を入力してください");
}

// The settings dialog by keyboard: each option is read with its set's caption and what the
// explanation area says of it, and the area fills as the keyboard reaches an option, though not
// as the dialog opens.
TEST_F(AccessibilityTest, TheSettingsDialogReadsEachOptionWithItsSetAndExplainsIt) {
  game.settings.msg_Speed = kSpeedSlow;
  Form2 dialog(game);
  dialog.show();
  clock.DoEvents();
  const auto press = [&](Qt::Key key) {
    QTest::keyClick(dialog.windowHandle(), key);
    clock.DoEvents();
    QWidget* keyboard = dialog.focusWidget();
    return QStringList{Name(keyboard), Of(keyboard)->text(QAccessible::Description),
                       dialog.Label4->text()};
  };
  EXPECT_EQ(Name(dialog.focusWidget()), "表示スピード 遅い");
  EXPECT_EQ(dialog.Label4->text(), "");
  EXPECT_EQ(press(Qt::Key_Right),
            (QStringList{"表示スピード 最速", Form2::kAtOnce, Form2::kAtOnce}));
  EXPECT_EQ(press(Qt::Key_Tab), (QStringList{"OK", "", Form2::kAtOnce}));
  EXPECT_EQ(press(Qt::Key_Tab), (QStringList{"サウンド ON", "", Form2::kAtOnce}));
  EXPECT_EQ(press(Qt::Key_Tab),
            (QStringList{"表示モード マニュアル", Form2::kManual, Form2::kManual}));
  EXPECT_EQ(press(Qt::Key_Right), (QStringList{"表示モード オート", Form2::kAuto, Form2::kAuto}));
  EXPECT_EQ(press(Qt::Key_Tab), (QStringList{"オートの間隔（秒）", "", Form2::kAuto}));
  EXPECT_EQ(press(Qt::Key_Tab)[0], "表示スピード 最速");
  // The slow speed's preview is typed at its pace, and the keyboard is answered meanwhile.
  EXPECT_EQ(press(Qt::Key_Left)[0], "表示スピード 遅い");
  clock.Advance(3 * TypingPause(kSpeedSlow));
  EXPECT_EQ(dialog.Label4->text(), Form2::kSample.left(3));
  clock.Advance(static_cast<int>(Form2::kSample.size()) * TypingPause(kSpeedSlow));
  EXPECT_EQ(dialog.Label4->text(), Form2::kSample);
}

// At a chapter's end the message read last is not read again when the keyboard comes back from
// the dialog after the prologue; the next chapter's title card is read as it comes up.
TEST_F(AccessibilityTest, TheNextChaptersTitleIsReadAndTheProloguesLastMessageNotAgain) {
  WriteChapterText(0, {"8,1,リコ,一"});
  WriteChapterText(1, {"D", "0,2", "8,1,リコ,二"});
  Open();
  clock.Advance(100);
  ASSERT_EQ(Name(window->focusWidget()), "リコ「一」");
  // What holds the game window's keyboard, which a reader speaks whenever the window has it.
  QStringList read;
  Key(Qt::Key_Return);
  for (int t = 0; t < 5000; t += 10) {
    clock.Advance(10);
    const QWidget* keyboard = window->focusWidget();
    const QString name = keyboard ? Name(const_cast<QWidget*>(keyboard)) : QString();
    if (read.isEmpty() || read.back() != name) read << name;
  }
  EXPECT_EQ(settings_dialogs, 1);
  EXPECT_FALSE(read.contains("リコ「一」")) << read.join(" / ").toStdString();
  const auto title = read.indexOf("Chapter 1");
  EXPECT_GE(title, 0) << read.join(" / ").toStdString();
  EXPECT_GT(read.indexOf("リコ「二」"), title);
}

}  // namespace
}  // namespace kw::test
