#include "menus/form2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace kw {

// The keyboard of the dialog works as on the system the game was made for: an option set is one
// stop of the tab order, at the place of its chosen button, and the arrow keys move the choice
// round its own set only.

std::array<std::vector<QRadioButton*>, 3> Form2::Groups() const {
  return {{{Option1[0], Option1[1], Option1[2], Option1[3]},
           {Option3[0], Option3[1]},
           {Option2[0], Option2[1]}}};
}

std::vector<QWidget*> Form2::TabOrder() const {
  // Labels and frames never take the focus; they are left out.
  return {Option1[0], Option1[1], Option1[2], Command1, Option3[0],
          Option3[1], Option2[0], Option2[1], VScroll1, Option1[3]};
}

std::vector<QWidget*> Form2::TabStops() const {
  std::vector<QWidget*> stops;
  for (QWidget* control : TabOrder()) {
    auto* option = qobject_cast<QRadioButton*>(control);
    if (!option || option->isChecked()) stops.push_back(control);
  }
  return stops;
}

bool Form2::focusNextPrevChild(bool next) {
  const std::vector<QWidget*> stops = TabStops();
  const int count = static_cast<int>(stops.size());
  const auto at = std::find(stops.begin(), stops.end(), focusWidget());
  int index;
  if (at == stops.end())
    index = next ? 0 : count - 1;
  else
    index = (static_cast<int>(at - stops.begin()) + (next ? 1 : count - 1)) % count;
  stops[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool Form2::ArrowKey(QRadioButton* option, int key) {
  int step;
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      step = 1;
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      step = -1;
      break;
    default:
      return false;
  }
  for (const std::vector<QRadioButton*>& group : Groups()) {
    const auto at = std::find(group.begin(), group.end(), option);
    if (at == group.end()) continue;
    const int count = static_cast<int>(group.size());
    const int index = (static_cast<int>(at - group.begin()) + step + count) % count;
    group[index]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    group[index]->setChecked(true);
    return true;
  }
  return false;
}

void Form2::NameOptionsForReaders() {
  // A screen reader reads each option with the caption of its set ("表示スピード 普通"), in the
  // words the dialog shows, and with what the explanation area says of it.
  const std::array<QLabel*, 3> headings = {Label1, Label3, Label2};
  const std::array<std::vector<QRadioButton*>, 3> groups = Groups();
  for (size_t g = 0; g < groups.size(); ++g)
    for (QRadioButton* option : groups[g])
      option->setAccessibleName(headings[g]->text() + QLatin1Char(' ') + option->text());
  Option1[3]->setAccessibleDescription(kAtOnce);
  Option2[0]->setAccessibleDescription(kManual);
  Option2[1]->setAccessibleDescription(kAuto);
}

void Form2::showEvent(QShowEvent* event) {
  FramedWindow::showEvent(event);
  NameOptionsForReaders();
  // The dialog opens with the focus on the first stop of its tab order; the explanation area
  // stays empty until the pointer or the keyboard reaches an option.
  opening_ = true;
  TabStops().front()->setFocus(Qt::TabFocusReason);
  opening_ = false;
}

}  // namespace kw
