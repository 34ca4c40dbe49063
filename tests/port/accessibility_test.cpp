#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/picture_button.h"
#include "port/comforts_fixture.h"

#include <QAccessible>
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
  EXPECT_EQ(Name(settings.Option1[3]), "最速");
}

}  // namespace
}  // namespace kw::test
