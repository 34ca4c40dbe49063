#include "scenario/runner_fixture.h"

#include <QWindow>

namespace kw::test {
namespace {

using DoubleClick = RunnerTest;

// A double click through the window, as the player's pointer gives it: press, release, and a
// second press and release soon after on the same spot.
void DoubleClickAt(Form1& window, QWidget* control) {
  const QPoint at = control->mapTo(&window, control->rect().center());
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
}

TEST_F(DoubleClick, OnTheMarkAdvancesOnceSoNoMessageIsSkippedUnread) {
  WriteChapter(0, {"8,1,A,x", "8,1,B,y", "8,1,C,z"});
  Open();
  clock.Advance(200);
  ASSERT_EQ(window->msg0->text(), "A");
  DoubleClickAt(*window, window->lbl_Next);
  EXPECT_EQ(window->msg0->text(), "B");
  EXPECT_TRUE(Waiting());
  QTest::mouseClick(window->lbl_Next, Qt::LeftButton);
  EXPECT_EQ(window->msg0->text(), "C");
}

TEST_F(DoubleClick, OnTheStageOpensTheSettingsDialogOnce) {
  WriteChapter(0, {"8,1,A,x"});
  Open();
  clock.Advance(200);
  // OK without a pointer of its own, so the two presses stay one double click.
  int dialogs = 0;
  clock.SetIdleHook([&dialogs] {
    Form2* dialog = FindShown<Form2>();
    if (!dialog) return false;
    ++dialogs;
    dialog->Command1->click();
    return true;
  });
  DoubleClickAt(*window, window->main);
  EXPECT_EQ(dialogs, 1);
  QTest::mouseClick(window->main, Qt::LeftButton);
  EXPECT_EQ(dialogs, 2);
}

}  // namespace
}  // namespace kw::test
