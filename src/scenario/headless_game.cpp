/*
 * Finds the dialog on show and drives it through its own click handler.
 */
#include "scenario/headless_game.h"

#include "menus/form2.h"
#include "menus/form3.h"

#include <QApplication>
#include <QLineEdit>

namespace kw {

bool AnswerShownDialog(const std::optional<QString>& name) {
  for (QWidget* w : QApplication::allWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* dialog = qobject_cast<Form2*>(w)) {
      dialog->Command1_Click();
      // Returning straight after the handler leaves the widget list unused once the handler may
      // have closed windows.
      return true;
    }
    if (auto* entry = qobject_cast<Form3*>(w)) {
      if (name) entry->Text1->setText(*name);
      entry->Command2_Click();
      return true;
    }
  }
  return false;
}

}  // namespace kw
