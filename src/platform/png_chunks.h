#pragma once

#include <QByteArray>

#include <optional>

class QIODevice;

namespace kw {

// What of a PNG file reaches the decoder. Each chunk of a PNG file declares its own length, and
// the decoder asks for a text, profile or palette chunk's declared length before it reads a byte
// of it, so a file of a few hundred bytes can ask for gigabytes. Only the chunks that make the
// pixels are passed on (the header, palette, image data, end, transparency and the fixed-size
// colour chunks); the text, profile and other ancillary chunks, which a picture on the stage never
// uses, are left out. A chunk longer than the rest of its file makes the file no readable picture.
struct PngChunks {
  // Not a PNG file: the device is untouched, read it as it is.
  static constexpr int kNotPng = 0;
  // A PNG file whose chunks do not fit in it.
  static constexpr int kUnreadable = 1;
  // A PNG file: `kept` holds its signature and the chunks passed on.
  static constexpr int kKept = 2;

  int kind = kNotPng;
  QByteArray kept;
};

PngChunks KeepPngChunks(QIODevice& file);

}  // namespace kw
