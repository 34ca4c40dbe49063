#include "port/title_quick_load.h"

#include "menus/form0.h"
#include "port/comfort_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace kw {

TitleQuickLoad::TitleQuickLoad(Form0& title, std::function<void()> load)
    : QObject(&title), title_(title), load_(std::move(load)) {
  qApp->installEventFilter(this);
}

TitleQuickLoad::~TitleQuickLoad() {
  qApp->removeEventFilter(this);
}

bool TitleQuickLoad::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  // Only while the title menu itself has the keyboard, also inside a full screen's host.
  if (target != &title_ && !title_.isAncestorOf(target)) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (key.isAutoRepeat() || ComfortOf(KeyPlace::kTitleMenu, key) != Comfort::kQuickLoad)
    return false;
  load_();
  return true;
}

}  // namespace kw
