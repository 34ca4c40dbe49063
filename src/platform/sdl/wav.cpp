/*
 * Builds a PCM WAV file in memory by appending a 44-byte header, then the samples unchanged.
 */
#include "platform/sdl/wav.h"

namespace kw {

QByteArray EncodeWav(const WavFormat& format, const QByteArray& samples) {
  QByteArray wav;
  auto u32 = [&wav](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&wav](uint16_t v) { wav.append(char(v & 0xFF)), wav.append(char(v >> 8)); };
  const uint16_t frame = uint16_t(format.channels * format.bits / 8);
  const uint32_t size = uint32_t(samples.size());
  const uint32_t pad = size % 2;  // a chunk ends on an even offset
  // 36 counts "WAVE" (4), the fmt chunk (24) and the data header (8); 3 sample bytes give 40.
  wav.append("RIFF"), u32(36 + size + pad), wav.append("WAVE");
  wav.append("fmt "), u32(16), u16(1), u16(format.channels), u32(format.rate),
      u32(format.rate * frame), u16(frame), u16(format.bits);
  // The size leaves out the pad byte, which is no sample.
  wav.append("data"), u32(size), wav.append(samples);
  if (pad) wav.append('\0');
  return wav;
}

}  // namespace kw
