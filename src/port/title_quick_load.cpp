/*
 * Checks that the quick slot can be opened from the title and prepares the settings for it, and
 * watches the whole application for the key that asks for it. The key filter only calls the
 * function it was given.
 */
#include "port/title_quick_load.h"

#include "menus/form0.h"
#include "platform/widgets.h"
#include "port/comfort_keys.h"
#include "port/save_slots.h"
#include "settings/play_settings.h"
#include "window_look.h"

#include <QApplication>
#include <QKeyEvent>

namespace kw {

std::optional<ReadingPlace> QuickSaveToOpen(Game& game, const SaveSlots& saves, Form0& title) {
  const SaveSlots::Held held = saves.Read(SaveSlots::kQuick);
  QString why;
  if (held.state == SaveSlots::Held::State::kEmpty)
    why = Moments::kNoQuickSave;
  else if (held.state == SaveSlots::Held::State::kUnreadable)
    why = Moments::kUnreadable;
  else
    why = Moments::WhyNotLoadable(game.sys.data, held.moment);
  // All failures leave through here, before any setting is changed.
  if (!why.isEmpty()) {
    const auto box = MakeMessageBox(QMessageBox::NoIcon, kGameTitle, why, &title);
    game.sys.clock.ShowModal(*box);
    return std::nullopt;
  }
  title.HideHovers();
  const ReadingPlace place = Moments::PlaceOf(game, held.moment);
  PlaySettings& s = game.settings;
  s.play_Chapter = static_cast<int16_t>(place.chapter);
  s.chara_Name = place.hero_name;
  // A moment without a replay mode sets 0, so a mode left from earlier play does not carry over.
  s.replay_Mode = place.replay_mode.value_or(0);
  return place;
}

TitleQuickLoad::TitleQuickLoad(Form0& title, std::function<void()> load)
    : QObject(&title), title_(title), load_(std::move(load)) {
  qApp->installEventFilter(this);
}

TitleQuickLoad::~TitleQuickLoad() {
  qApp->removeEventFilter(this);
}

bool TitleQuickLoad::eventFilter(QObject* watched, QEvent* event) {
  // An application filter sees events for every object, windows included; the cast below holds
  // only for widgets.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  // Only while the title menu itself has the keyboard, also inside a full screen's host.
  if (target != &title_ && !title_.isAncestorOf(target)) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (key.isAutoRepeat() || ComfortOf(KeyPlace::kTitleMenu, key) != Comfort::kQuickLoad)
    return false;
  load_();
  // Consumes the press, so the title's own key handling does not see it too.
  return true;
}

}  // namespace kw
