#pragma once

#include "platform/services.h"
#include "settings/play_settings.h"
#include "stage/stage_globals.h"

namespace kw {

// Everything the windows share for the whole run: the system's services and the program-wide
// values of the play and the stage.
struct Game {
  Services sys;
  PlaySettings settings;
  StageGlobals stage;
};

}  // namespace kw
