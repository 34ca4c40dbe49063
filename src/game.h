#pragma once

#include "platform/services.h"
#include "settings/play_settings.h"
#include "stage/stage_globals.h"

#include <QPoint>

class QWidget;

namespace kw {

class Form0;
class Form1;

// What the port adds to the described game (src/port/) hooks in here. Without it the windows
// behave exactly as described.
class PortHooks {
 public:
  virtual ~PortHooks() = default;
  // A game window has been made; it is not shown yet and has read nothing.
  virtual void GameWindowMade(Form1& window) = 0;
  // New Game was clicked on the title menu: false leaves the title menu as it was.
  virtual bool NewGameMayBegin(Form0& title) = 0;
  // The title menu has been made with its buttons; it is not shown yet.
  virtual void TitleMade(Form0& title) = 0;
  // The offset of `window`'s client area from its outer top-left corner, as what is placed from
  // that corner needs it (FrameOffset, unless the port draws the window at a zoom).
  virtual QPoint FrameOffsetOf(const QWidget& window) const = 0;
};

// Everything the windows share for the whole run: the system's services and the program-wide
// values of the play and the stage.
struct Game {
  Services sys;
  PlaySettings settings;
  StageGlobals stage;
  PortHooks* port = nullptr;
};

}  // namespace kw
