#pragma once

#include <QString>

class QWidget;

namespace kw {

struct Game;

// Before a new game replaces the stored progress: when chapter 1 or later is stored, asks in the
// game's look whether to begin, saying that the chapter select starts again from the first
// chapter. True to begin; with nothing stored it begins without asking. Nothing is written.
bool NewGameMayReplaceProgress(Game& game, QWidget& title);

// What the warning says.
QString NewGameWarningText();

}  // namespace kw
