/*
 * Plays one step of the game by finding which window is shown and sending it a click or a key.
 */
#include "support/scripted_player.h"

#include "menus/form2.h"
#include "menus/form3.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kw::test {

bool ScriptedPlayer::Act() const {
  // The dialogs are tried first, since the game window may still be visible beneath them.
  if (Form3* entry = FindShown<Form3>()) {
    entry->Text1->setText(name);
    QTest::mouseClick(entry->Command2, Qt::LeftButton);
    return true;
  }
  if (Form2* settings = FindShown<Form2>()) {
    QTest::mouseClick(settings->Command1, Qt::LeftButton);
    return true;
  }
  Form1* window = FindShown<Form1>();
  if (!window) return false;
  // Tested before the waiting mark, so a window showing both is closed and gets no Return.
  if (window->pic_end->isVisible()) {
    if (at_end) at_end(*window);
    window->close();
    return true;
  }
  if (window->lbl_Next->isVisible()) {
    if (at_message) at_message(*window);
    QTest::keyClick(window, Qt::Key_Return);
    return true;
  }
  return false;
}

}  // namespace kw::test
