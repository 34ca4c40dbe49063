/*
 * Builds a PNG file in memory: the picture becomes filtered RGB rows, zlib packs them into one
 * block, and the signature is followed by the header, data and end chunks in the order the format
 * demands.
 */
#include "storyboard/png_file.h"

#include <zlib.h>

#include <cstdint>

namespace kw::storyboard {

namespace {

// Most significant byte first, as PNG requires: 600 is 0x258 and becomes 00 00 02 58.
void Append32(QByteArray& out, uint32_t v) {
  const char bytes[] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 8), static_cast<char>(v)};
  out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char type[4], const QByteArray& data) {
  Append32(out, static_cast<uint32_t>(data.size()));
  // Marked after the length, since the checksum covers type and data only.
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out.constData() + start);
  Append32(out, static_cast<uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

}  // namespace

QByteArray EncodePng(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const int width = rgb.width();
  const int height = rgb.height();
  const qsizetype row_bytes = 3 * static_cast<qsizetype>(width);

  // Each row: the filter (1, Sub: each byte less the byte of the pixel to its left), then the
  // row.
  QByteArray rows(height * (row_bytes + 1), '\0');
  auto* out = reinterpret_cast<uint8_t*>(rows.data());
  for (int y = 0; y < height; ++y) {
    // Fetched anew for each row because QImage pads rows to a multiple of 4 bytes: 605 pixels need
    // 1815 bytes but occupy 1816.
    const uint8_t* line = rgb.constScanLine(y);
    *out++ = 1;
    // The first pixel has no left neighbour and stays as it is; differences wrap modulo 256, so 10
    // after 250 is stored as 16.
    for (qsizetype i = 0; i < row_bytes; ++i)
      *out++ = static_cast<uint8_t>(line[i] - (i >= 3 ? line[i - 3] : 0));
  }

  // Goes in as the worst-case room and comes back as the length used, hence the truncation below.
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  QByteArray packed(static_cast<qsizetype>(packed_size), '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                reinterpret_cast<const Bytef*>(rows.constData()), static_cast<uLong>(rows.size()),
                Z_BEST_SPEED) != Z_OK)
    return {};
  packed.truncate(static_cast<qsizetype>(packed_size));

  QByteArray header;
  Append32(header, static_cast<uint32_t>(width));
  Append32(header, static_cast<uint32_t>(height));
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters by row, no interlace

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace kw::storyboard
