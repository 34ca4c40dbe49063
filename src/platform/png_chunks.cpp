#include "platform/png_chunks.h"

#include <QIODevice>

#include <array>
#include <cstring>

namespace kw {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kSignatureSize = 8;

// The chunks that the pixels depend on. A critical chunk (its name's first letter upper case)
// is always passed on, known or not, so the decoder still refuses a file it cannot read.
bool Kept(const char* type) {
  static constexpr std::array<const char*, 7> ancillary = {"tRNS", "gAMA", "cHRM", "sRGB",
                                                           "sBIT", "bKGD", "pHYs"};
  if (type[0] >= 'A' && type[0] <= 'Z') return true;
  for (const char* name : ancillary)
    if (std::memcmp(type, name, 4) == 0) return true;
  return false;
}

quint32 BigEndian(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return quint32{b[0]} << 24 | quint32{b[1]} << 16 | quint32{b[2]} << 8 | quint32{b[3]};
}

}  // namespace

PngChunks KeepPngChunks(QIODevice& file) {
  PngChunks result;
  if (file.peek(kSignatureSize) != QByteArray(kSignature, kSignatureSize)) return result;
  result.kind = PngChunks::kUnreadable;
  const qint64 size = file.size();
  QByteArray kept = file.read(kSignatureSize);
  // A chunk: its length (4 bytes), its name (4), its data, its checksum (4).
  constexpr qint64 kFrame = 12;
  while (true) {
    const qint64 left = size - file.pos();
    if (left == 0) break;  // the end chunk missing: the decoder tells whether it can do without
    if (left < kFrame) return result;
    const QByteArray head = file.read(8);
    if (head.size() != 8) return result;
    const qint64 length = BigEndian(head.constData());
    if (length > left - kFrame) return result;
    const char* type = head.constData() + 4;
    const bool end = std::memcmp(type, "IEND", 4) == 0;
    if (Kept(type)) {
      const QByteArray rest = file.read(length + 4);
      if (rest.size() != length + 4) return result;
      kept += head;
      kept += rest;
    } else if (!file.seek(file.pos() + length + 4)) {
      return result;
    }
    if (end) break;
  }
  result.kind = PngChunks::kKept;
  result.kept = std::move(kept);
  return result;
}

}  // namespace kw
