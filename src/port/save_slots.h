#pragma once

#include "port/saved_moment.h"

#include <QString>

#include <optional>

namespace kw {

class UserFiles;

// The slots a moment is saved in: the quick slot that F5 and F9 use, and the panel's numbered
// slots, each a file of its own under saves/ of the player's data folder.
class SaveSlots {
 public:
  static constexpr int kQuick = 0;
  static constexpr int kNumbered = 27;

  explicit SaveSlots(UserFiles& files) : files_(files) {}

  // What a slot holds: nothing, a moment, or a file that is no moment the program wrote.
  struct Held {
    enum class State { kEmpty, kMoment, kUnreadable } state = State::kEmpty;
    SavedMoment moment;
  };
  Held Read(int slot) const;
  // Writes the slot whole; empty on success, else the reason, the slot left as it was.
  QString Write(int slot, const SavedMoment& moment);
  bool Delete(int slot);

  // "saves/quick.sav", "saves/03.sav".
  static QString FileName(int slot);

 private:
  UserFiles& files_;
};

}  // namespace kw
