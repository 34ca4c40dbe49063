#pragma once

#include "platform/files/data_paths.h"
#include "platform/sdl/sound.h"
#include "platform/store/settings_store.h"
#include "platform/time/clock.h"

#include <QString>

namespace kw {

// What the game needs from the system, handed to every window. The game gets the real pieces,
// tests the virtual clock, a recording sound service and an in-memory store.
struct Services {
  Clock& clock;
  SoundService& sound;
  SettingsStore& store;
  DataFolder data;
};

// The program's version numbers.
struct Version {
  static constexpr int kMajor = KW_VERSION_MAJOR;
  static constexpr int kMinor = KW_VERSION_MINOR;
  static constexpr int kRevision = KW_VERSION_PATCH;
  // "1.1.0", as the programs' --version gives it.
  static QString Text() {
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
  }
};

}  // namespace kw
