#pragma once

#include "platform/files/data_paths.h"

#include <vector>

namespace kw {

// The flags of a play request.
enum SoundFlags : int {
  SND_SYNC = 0,   // play to the end before returning; no events are handled meanwhile
  SND_ASYNC = 1,  // start and return at once
};

// Plays one sound effect at a time: starting a sound stops the one playing. A file that cannot
// be found or decoded plays the default sound instead; it is never an error.
class SoundService {
 public:
  virtual ~SoundService() = default;
  // `path` is the file to play; empty when the name led to no file, which plays the default.
  virtual void Play(const NativePath& path, int flags) = 0;
};

// A sound service for tests that only records what it is asked to play.
class RecordingSound final : public SoundService {
 public:
  struct Request {
    NativePath path;
    int flags;
  };
  void Play(const NativePath& path, int flags) override { requests.push_back({path, flags}); }
  std::vector<Request> requests;
};

}  // namespace kw
