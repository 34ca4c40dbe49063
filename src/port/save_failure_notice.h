#pragma once

class QString;

namespace kw {

class SettingsStore;

// The box that tells the player, once a run, that the place or the progress could not be kept:
// over the window in front, without stopping the game, which saves again at the next chance.
QString SaveFailureText(const QString& file, const QString& why);
void TellSaveFailures(SettingsStore& store);

}  // namespace kw
