/*
 * Checks the question raised by a click on the title menu's new-game picture when chapter progress
 * is stored. A table of stored values and answers drives a real title menu for each case. The
 * dialog, and the game window that follows a yes, are served from the clock's idle hook, so the
 * expectations after the click see their outcome. A refusal must leave the store, the settings and
 * the menu's pictures as they were.
 */
#include "port/saves/new_game_warning.h"
#include "menus/form0.h"
#include "menus/menu_player.h"
#include "menus/picture_button.h"
#include "port/comforts/comforts.h"
#include "scenario/form1.h"
#include "window_look.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace kw::test {
namespace {

class NewGameWarningTest : public GameFixture {
 protected:
  NewGameWarningTest() : comforts(game) { game.port = &comforts; }
  // A hook set by the test refers to its locals, so it is dropped before the comforts and the base
  // fixture go.
  ~NewGameWarningTest() override { clock.SetIdleHook({}); }

  kw::Comforts comforts;
};

TEST_F(NewGameWarningTest, AsksOnlyWithProgressStoredAndNoLeavesTheTitleMenuAsItWas) {
  WriteChapter(0, {"8,1,A,hello"});
  struct Case {
    const char* stored;  // nullptr: nothing stored
    bool yes;
    bool asks;
  };
  // A stored "0" counts as no progress, just like an absent key: new game starts unasked. From "1"
  // on the question comes.
  const Case cases[] = {{nullptr, true, false}, {"0", true, false}, {"1", false, true},
                        {"5", false, true},     {"1", true, true},  {"5", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "<absent>") + (c.yes ? " yes" : " no"));
    store.Erase(kStoreApp, kChapterNo.Section(), kChapterNo.Key());
    if (c.stored) Store(QStringLiteral("Chapter_no"), QString::fromLatin1(c.stored));
    Store(QStringLiteral("Chara_nm"), QStringLiteral("リナ"));
    Form0 title(game);
    title.EndProgram = [] {};
    title.show();
    // Taken before the click, since it depends on the stored value; a refusal is compared with
    // this, not with a fixed answer.
    const bool offered_continue = Shown(title.pic_load[0]);
    QStringList asked;
    QString default_answer;
    bool played = false;
    clock.SetIdleHook([&] {
      if (auto* box = FindShown<QMessageBox>()) {
        asked << box->text();
        EXPECT_EQ(box->windowTitle(), kGameTitle);
        default_answer = box->defaultButton()->text();
        if (c.yes) {
          for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("はい")) Click(b);
        } else {
          // Return takes the default button, so this also shows that a hasty key press does not
          // start over.
          QTest::keyClick(box, Qt::Key_Return);
        }
        return true;
      }
      if (auto* window = FindShown<Form1>()) {
        played = true;
        window->close();
        return true;
      }
      return false;
    });
    // The setup above writes to the store too; from here the log holds only what the click causes.
    store.ClearWrites();
    MoveTo(title.pic_new[0]);
    Click(title.pic_new[0]);
    EXPECT_EQ(asked, c.asks ? QStringList{NewGameWarningText()} : QStringList{});
    if (c.asks) {
      EXPECT_EQ(default_answer, "いいえ");
    }
    EXPECT_EQ(played, c.yes);
    if (!c.yes) {
      EXPECT_TRUE(store.Writes().empty());
      EXPECT_EQ(game.settings.chara_Name, "リナ");  // no new-game values either
      EXPECT_EQ(Shown(title.pic_load[0]), offered_continue);
      EXPECT_FALSE(Shown(title.pic_new[1]));
    }
    clock.SetIdleHook({});
  }
}

}  // namespace
}  // namespace kw::test
