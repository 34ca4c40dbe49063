#pragma once

#include "platform/user_files.h"
#include "port/read_messages.h"
#include "port/save_slots.h"

#include <memory>

namespace kw {

// What the comforts keep of the player's in the player's data folder, for every game window of
// the run: the saved moments and the messages read. Without a folder they live in memory for the
// run. Shared by the comforts and their game windows, whichever goes last.
class PlayerData {
 public:
  explicit PlayerData(std::unique_ptr<UserFiles> files = {})
      : files_(files ? std::move(files) : std::make_unique<MemoryUserFiles>()),
        saves(*files_),
        read(*files_) {}

  UserFiles& Files() { return *files_; }

 private:
  std::unique_ptr<UserFiles> files_;

 public:
  SaveSlots saves;
  ReadMessages read;
};

}  // namespace kw
