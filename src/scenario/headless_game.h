#pragma once

#include "game.h"
#include "platform/files/data_paths.h"
#include "platform/sdl/sound.h"
#include "platform/store/settings_store.h"
#include "platform/time/virtual_clock.h"

#include <QString>

#include <optional>

namespace kw {

// A game with nobody at the screen and nothing of the system's: a virtual clock, a sound service
// that only records, a store in memory unless one is given, and a data folder. The player's own
// settings and progress are never touched. The play values start as Game's do; a new game sets
// them with ResetSettings.
struct HeadlessGame {
  explicit HeadlessGame(const DataFolder& data, SettingsStore* given_store = nullptr)
      : store(given_store ? *given_store : memory_store),
        game{{clock, sound, store, data}, {}, {}} {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  VirtualClock clock;
  RecordingSound sound;
  MemorySettingsStore memory_store;
  SettingsStore& store;
  Game game;
};

// Answers the dialog that is shown, if any, as its default button does, through the dialog's
// own handler (never by input events, so a run-time error it runs into never passes through
// Qt's event dispatch): OK in the display settings, OK in the name entry with `name` typed in
// first when one is given. False when no dialog is shown.
bool AnswerShownDialog(const std::optional<QString>& name = std::nullopt);

}  // namespace kw
