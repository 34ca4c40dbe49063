#pragma once

#include "platform/sound.h"

struct Mix_Chunk;

namespace kw {

// The sound service of the game, over SDL2_mixer's own audio thread. Without a sound device the
// game plays on silently after one warning.
class SdlSound final : public SoundService {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(const NativePath& path, int flags) override;

 private:
  // Opens the device at the first sound, so a game that plays none (the title menu waiting)
  // runs no audio thread at all.
  bool Open();
  void StopCurrent();

  bool tried_ = false;
  bool open_ = false;
  Mix_Chunk* current_ = nullptr;
  Mix_Chunk* default_sound_ = nullptr;
};

}  // namespace kw
