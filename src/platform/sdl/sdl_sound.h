#pragma once

#include "platform/sdl/sound.h"

#include <QByteArray>

#include <optional>

struct Mix_Chunk;

namespace kw {
struct SdlLibrary;
}

namespace kw {

// The largest sound file that is read. The game's effects are short WAVs of some hundred
// kilobytes; 64 MiB holds over six minutes of CD-quality sound, and a file past it plays the
// default sound without being read.
inline constexpr qint64 kMaxSoundFileBytes = qint64{64} * 1024 * 1024;

// The bytes of the sound file at `path`; none when it cannot be opened or holds more than
// kMaxSoundFileBytes.
std::optional<QByteArray> ReadSoundFile(const NativePath& path);

// The sound service of the game, over SDL2_mixer's own audio thread. The libraries are loaded at
// the first sound, on a thread of their own while the event loop goes on, so the window keeps
// drawing while some forty libraries load; the sound, and so the reading of the
// chapter, waits for them. Without a sound device the game plays on silently after one warning.
class SdlSound final : public SoundService {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(const NativePath& path, int flags) override;
  // Whether the sound started last was the default sound, in place of a file that was missing,
  // too large or no sound.
  bool PlayedDefault() const { return played_default_; }

 private:
  // Opens the device at the first sound, so a game that plays none (the title menu waiting)
  // runs no audio thread at all.
  bool Open();
  void StopCurrent();

  const SdlLibrary* sdl_ = nullptr;
  bool tried_ = false;
  bool open_ = false;
  Mix_Chunk* current_ = nullptr;
  Mix_Chunk* default_sound_ = nullptr;
  bool played_default_ = false;
};

}  // namespace kw
