#pragma once

#include "port/moments.h"

#include <QObject>

#include <functional>
#include <optional>

namespace kw {

class Form0;
class SaveSlots;
struct Game;

// The quick slot's place to open the game window at, with the play set to go there: the
// chapter, the hero's name of the moment and the replay mode that keeps the progress. Without a
// loadable quick save a box over the title says why, and nothing is set.
std::optional<ReadingPlace> QuickSaveToOpen(Game& game, const SaveSlots& saves, Form0& title);

// F9 at the title menu, as the comforts' key table gives it: `load` opens the game window at
// the quick slot's moment.
class TitleQuickLoad : public QObject {
  Q_OBJECT
 public:
  TitleQuickLoad(Form0& title, std::function<void()> load);
  ~TitleQuickLoad() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form0& title_;
  std::function<void()> load_;
};

}  // namespace kw
