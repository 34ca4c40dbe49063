#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kw {

class SettingsStore;

// What the player chose for the windows' way to the screen, as the store's section [display]
// keeps it, apart from the game's own settings: the zoom ("auto" or a number) and the full
// screen (0 or 1).
struct DisplayChoices {
  std::optional<double> zoom;  // none: the automatic choice
  bool full_screen = false;
};

// The stored choices. A value that is no such value is reported through `warn`, with the file,
// and the automatic choice, or a window, is taken.
DisplayChoices ReadDisplayChoices(const SettingsStore& store,
                                  const std::function<void(const QString&)>& warn);
void StoreZoom(SettingsStore& store, std::optional<double> zoom);
void StoreFullScreen(SettingsStore& store, bool on);

}  // namespace kw
