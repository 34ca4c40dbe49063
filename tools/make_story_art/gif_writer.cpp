// GIF writer: one frame, a global palette of up to 256 colours (median cut), LZW compressed.

#include "common.h"

#include <QByteArray>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace story_art {
namespace {

// Turns a picture into the bytes of a one-frame GIF. The colours are counted first, with the key
// colour set apart at index 0; if the rest don't fit in the palette, a median cut splits them into
// boxes and averages each box. Then each pixel becomes a palette index, LZW packs the indices into
// codes of 9 to 12 bits, and the bit stream goes out in blocks of up to 255 bytes.
struct Box {
  std::vector<std::pair<QRgb, int>> colors;  // colour and its count
};

std::vector<QRgb> MedianCut(std::vector<std::pair<QRgb, int>> colors, int max_colors) {
  std::vector<Box> boxes{{std::move(colors)}};
  auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
  while (int(boxes.size()) < max_colors) {
    int best = -1, best_range = 0, best_ch = 0;
    for (int b = 0; b < int(boxes.size()); ++b) {
      if (boxes[b].colors.size() < 2) continue;
      for (int ch = 0; ch < 3; ++ch) {
        int lo = 255, hi = 0;
        for (auto& [c, n] : boxes[b].colors) {
          lo = std::min(lo, channel(c, ch));
          hi = std::max(hi, channel(c, ch));
        }
        // Strictly greater, so a box with no spread is never picked, and on a tie the earlier box
        // and channel win.
        if (hi - lo > best_range) best = b, best_range = hi - lo, best_ch = ch;
      }
    }
    if (best < 0) break;
    auto& v = boxes[best].colors;
    std::sort(v.begin(), v.end(), [&](auto& a, auto& b) {
      return channel(a.first, best_ch) < channel(b.first, best_ch);
    });
    long total = 0, half = 0;
    for (auto& e : v) total += e.second;
    size_t cut = 0;
    while (cut < v.size() - 1 && (half += v[cut].second) < total / 2) ++cut;
    // The clamp leaves at least one colour on either side. Counts 5, 1, 1, 1 are cut after the
    // first colour, counts 1, 1, 1, 5 after the third.
    cut = std::clamp<size_t>(cut + 1, 1, v.size() - 1);
    Box upper{{v.begin() + cut, v.end()}};
    v.resize(cut);
    // This must come after the last use of v, which refers into boxes: push_back may move them.
    boxes.push_back(std::move(upper));
  }
  std::vector<QRgb> palette;
  for (auto& box : boxes) {
    double r = 0, g = 0, b = 0, n = 0;
    for (auto& [c, count] : box.colors) {
      r += qRed(c) * count, g += qGreen(c) * count, b += qBlue(c) * count, n += count;
    }
    if (n > 0) palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
  }
  return palette;
}

class BitWriter {
 public:
  // Low bits go first. Code 256 at width 9 gives a zero byte and leaves one bit over; code 5 after
  // it gives 0x0B and leaves two.
  void Write(int code, int width) {
    acc_ |= uint32_t(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes.push_back(char(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  void Flush() {
    if (bits_ > 0) bytes.push_back(char(acc_ & 0xFF));
    acc_ = 0, bits_ = 0;
  }
  QByteArray bytes;

 private:
  uint32_t acc_ = 0;
  int bits_ = 0;
};

QByteArray LzwEncode(const std::vector<uint8_t>& indices) {
  constexpr int kClear = 256, kEoi = 257, kMaxCode = 4095;
  BitWriter out;
  int width = 9, hi = kEoi, overflow = 512;
  std::unordered_map<uint32_t, int> table;
  auto reset = [&] {
    table.clear();
    width = 9, hi = kEoi, overflow = 512;
  };
  // Moves to the next free code; false when the table is full and was cleared.
  auto inc_hi = [&] {
    ++hi;
    // The decoder adds its entries one code later, so the width grows when 512 itself is handed
    // out, not before.
    if (hi == overflow) ++width, overflow <<= 1;
    if (hi == kMaxCode) {
      out.Write(kClear, width);
      reset();
      return false;
    }
    return true;
  };
  out.Write(kClear, width);
  int saved = indices.empty() ? 0 : indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint32_t key = (uint32_t(saved) << 8) | indices[i];
    if (auto it = table.find(key); it != table.end()) {
      saved = it->second;
      continue;
    }
    out.Write(saved, width);
    saved = indices[i];
    // After a clear the pair isn't stored, but its second index stays in saved and begins the next
    // string.
    if (inc_hi()) table[key] = hi;
  }
  out.Write(saved, width);
  // The decoder counts an entry for the last code too, so the width may have to grow before the
  // end code.
  inc_hi();
  out.Write(kEoi, width);
  out.Flush();
  return out.bytes;
}

}  // namespace

QByteArray EncodeGif(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  std::map<QRgb, int> histogram;
  bool has_key = false;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = line[x] | 0xFF000000;
      if (c == kKey)
        has_key = true;
      else
        ++histogram[c];
    }
  }
  std::vector<QRgb> palette;
  if (has_key) palette.push_back(kKey);
  const int room = 256 - int(palette.size());
  if (int(histogram.size()) <= room) {
    for (auto& [c, n] : histogram) palette.push_back(c);
  } else {
    for (QRgb c : MedianCut({histogram.begin(), histogram.end()}, room)) palette.push_back(c);
  }
  std::unordered_map<QRgb, uint8_t> nearest;
  auto index_of = [&](QRgb c) -> uint8_t {
    if (auto it = nearest.find(c); it != nearest.end()) return it->second;
    // With a key the search starts at 1, so no other colour can land on index 0.
    int best = has_key ? 1 : 0;
    long best_d = -1;
    for (int i = has_key ? 1 : 0; i < int(palette.size()); ++i) {
      const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                 db = qBlue(c) - qBlue(palette[i]);
      // Green weighs most: a difference of 10 costs 400 in green, 300 in blue and 200 in red.
      const long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
      if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    if (c == kKey) best = 0;
    return nearest[c] = uint8_t(best);
  };
  std::vector<uint8_t> indices;
  indices.reserve(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) indices.push_back(index_of(line[x] | 0xFF000000));
  }

  QByteArray gif("GIF89a");
  auto u16 = [&gif](int v) {
    gif.append(char(v & 0xFF));
    gif.append(char((v >> 8) & 0xFF));
  };
  u16(w), u16(h);
  gif.append(char(0xF7));  // global colour table of 256 entries, 8 bits per primary
  gif.append(char(0)), gif.append(char(0));
  // The table has a fixed 256 entries, so a shorter palette is filled up with black.
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
    gif.append(char(qRed(c))), gif.append(char(qGreen(c))), gif.append(char(qBlue(c)));
  }
  gif.append(char(0x2C));
  u16(0), u16(0), u16(w), u16(h);
  gif.append(char(0));
  // This must agree with LzwEncode: 8 bits give the clear code 256 and a first width of 9.
  gif.append(char(8));  // minimum code size
  const QByteArray data = LzwEncode(indices);
  // A block's length must fit in one byte; 600 bytes go out as 255, 255 and 90.
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    gif.append(char(block.size()));
    gif.append(block);
  }
  gif.append(char(0));
  gif.append(char(0x3B));
  return gif;
}

}  // namespace story_art
