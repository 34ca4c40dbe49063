#pragma once

#include <QByteArray>

#include <cstdint>

namespace kw {

// RIFF WAVE files of uncompressed PCM, the kind the game plays: the default sound, and the
// bundled story's sounds made by its tools.

struct WavFormat {
  uint16_t channels = 1;
  uint32_t rate = 22050;  // samples per second
  uint16_t bits = 16;     // per sample: 8 (unsigned) or 16 (signed)
};

// A whole file around `samples`: little-endian, channels interleaved, as `format` says.
QByteArray EncodeWav(const WavFormat& format, const QByteArray& samples);

}  // namespace kw
