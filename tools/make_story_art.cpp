// Draws the bundled story's pictures and synthesises its sound effects.
//
//   tool_make_story_art <game folder>
//
// writes <game folder>/img/* and <game folder>/snd/*. Everything is drawn with QPainter from
// shapes and gradients and made from a fixed seed, so a run gives the same files every time.
// Backgrounds and the full-stage event pictures are JPEG (one is BMP, one GIF); pictures with the
// key colour RGB(255, 0, 128) are BMP or GIF, both lossless, so the key colour survives exactly.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Paints scenes, event pictures and figures with QPainter, synthesises short sounds, and writes
// them all under the folder in g_root. main sets that folder first, then hands each finished
// picture to Save, which converts, writes and reads it back; MakeSounds fills Wave buffers that
// write themselves as WAV. Pictures with see-through parts are drawn on a Transparent canvas and
// go through OnKey, which turns missing coverage into kKey. Scenes that need chance seed their own
// Random, so changing one leaves the others alone. Fail counts errors, and main turns the count
// into the exit code.
constexpr QRgb kKey = 0xFFFF0080;  // RGB(255, 0, 128)
constexpr double kPi = 3.14159265358979323846;

// A small generator of our own, so the pictures do not depend on the library's distributions.
class Random {
 public:
  // Equal seeds give equal sequences, so the number and order of draws matter: one extra call in a
  // scene shifts everything drawn after it.
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus. The low bits
    // of such a generator repeat after few steps, so the lowest eight are dropped and 24 bits are
    // returned.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Divides a 24-bit value by 2 to the 24th, so the result starts at 0 and stays below 1. Range
  // follows suit: Range(7, 14) can give 7 but not 14.
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

// Both savers build their paths from this, so main must fill it before the first picture or sound
// is saved.
QString g_root;
int g_failures = 0;

// Reports and counts an error without stopping the run, so the remaining files are still made and
// one run can report several problems.
void Fail(const QString& what) {
  std::fprintf(stderr, "make_story_art: %s\n", qUtf8Printable(what));
  ++g_failures;
}

// ---------------------------------------------------------------------------------------------
// GIF writer: one frame, a global palette of up to 256 colours (median cut), LZW compressed.

struct Box {
  std::vector<std::pair<QRgb, int>> colors;  // colour and its count
};

// Splits the colours into at most max_colors boxes and returns one average for each. A round cuts
// the box with the widest spread in a single channel, so palette entries go where colours differ
// most. Colours must be distinct and counts positive; an empty list gives an empty palette.
std::vector<QRgb> MedianCut(std::vector<std::pair<QRgb, int>> colors, int max_colors) {
  std::vector<Box> boxes{{std::move(colors)}};
  auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
  while (int(boxes.size()) < max_colors) {
    int best = -1, best_range = 0, best_ch = 0;
    for (int b = 0; b < int(boxes.size()); ++b) {
      // A box with one colour cannot be cut further.
      if (boxes[b].colors.size() < 2) continue;
      for (int ch = 0; ch < 3; ++ch) {
        int lo = 255, hi = 0;
        for (auto& [c, n] : boxes[b].colors) {
          lo = std::min(lo, channel(c, ch));
          hi = std::max(hi, channel(c, ch));
        }
        // The comparison is strict and starts from 0, so a box without spread is not chosen, and
        // on a tie the first one found wins.
        if (hi - lo > best_range) best = b, best_range = hi - lo, best_ch = ch;
      }
    }
    // No box can be split any more, so the palette comes out shorter than max_colors.
    if (best < 0) break;
    auto& v = boxes[best].colors;
    // Sorting by the widest channel makes the cut below separate low values of that channel from
    // high ones.
    std::sort(v.begin(), v.end(), [&](auto& a, auto& b) {
      return channel(a.first, best_ch) < channel(b.first, best_ch);
    });
    long total = 0, half = 0;
    for (auto& e : v) total += e.second;
    // Walks to the weighted middle, so both halves cover about as many pixels. Counts 1, 1, 1, 1
    // total 4: the walk passes the first entry, as 1 is below 2, and stops at index 1, where the
    // sum is 2; adding one then puts two colours below the cut. Counts 5, 1, 1, 1 stop at once and
    // leave the common colour alone.
    size_t cut = 0;
    while (cut < v.size() - 1 && (half += v[cut].second) < total / 2) ++cut;
    // Keeps at least one colour on either side. With counts 1, 1, 1, 5 the walk ends at index 3,
    // adding one gives 4, and the clamp brings it back to 3. An empty half would use up a box
    // without yielding a palette entry.
    cut = std::clamp<size_t>(cut + 1, 1, v.size() - 1);
    // v refers to a box inside the vector, and push_back may move the boxes. The upper half is
    // therefore copied out and v shortened first, and v must not be used after the push.
    Box upper{{v.begin() + cut, v.end()}};
    v.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<QRgb> palette;
  for (auto& box : boxes) {
    // The average is weighted by pixel count, so a common shade pulls the entry towards itself;
    // adding 0.5 rounds to the nearest whole value.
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
  // Puts the code's bits above those still waiting, lowest bit first, and releases full bytes. At
  // most 7 bits wait between calls, so a 12-bit code brings the accumulator to 19 of its 32 bits.
  // A code must fit into `width` bits, or its upper bits would mix with the next code.
  void Write(int code, int width) {
    acc_ |= uint32_t(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes.push_back(char(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  // Pads the last partial byte with zero bits. It belongs after the final code only, since padding
  // between codes would shift everything behind it.
  void Flush() {
    if (bits_ > 0) bytes.push_back(char(acc_ & 0xFF));
    acc_ = 0, bits_ = 0;
  }
  QByteArray bytes;

 private:
  uint32_t acc_ = 0;
  int bits_ = 0;
};

// Extends `saved`, the code of the run matched so far, while the run plus the next index is in the
// table; otherwise it writes the code and stores the longer run under a new one. Indices 5, 5, 5,
// 5 give 256, 5, 258, 5, 257: the first 5 goes out as itself while the pair becomes 258, the next
// two match that pair, and the last is left over.
QByteArray LzwEncode(const std::vector<uint8_t>& indices) {
  constexpr int kClear = 256, kEoi = 257, kMaxCode = 4095;
  BitWriter out;
  // hi is the last code handed out and overflow the first one that needs another bit. New codes
  // therefore start at 258, just after the end code, with a width of 9.
  int width = 9, hi = kEoi, overflow = 512;
  std::unordered_map<uint32_t, int> table;
  auto reset = [&] {
    table.clear();
    width = 9, hi = kEoi, overflow = 512;
  };
  // Moves to the next free code; false when the table is full and was cleared.
  auto inc_hi = [&] {
    ++hi;
    // When hi reaches 512, the next code is written with 10 bits and the limit moves to 1024. A
    // decoder derives the width by counting too, so shifting this step by even one code would
    // garble the rest of the stream.
    if (hi == overflow) ++width, overflow <<= 1;
    // GIF codes have at most 12 bits. The clear code goes out at the current width, before the
    // reset brings it back to 9, because the decoder still reads at the old width. The run that
    // would have become 4095 is not stored.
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
    // An index takes the low 8 bits and the prefix code the bits above, so two different pairs
    // cannot share a key.
    const uint32_t key = (uint32_t(saved) << 8) | indices[i];
    if (auto it = table.find(key); it != table.end()) {
      saved = it->second;
      continue;
    }
    out.Write(saved, width);
    // The index that broke the match is not part of the code just written. It starts the next run,
    // also after a table reset, so no pixel is lost.
    saved = indices[i];
    if (inc_hi()) table[key] = hi;
  }
  out.Write(saved, width);
  // The last code moves the decoder's count on as well, so the counter follows before the end code
  // is written. Without this the end code could go out one bit too narrow when a width change
  // falls right here.
  inc_hi();
  out.Write(kEoi, width);
  out.Flush();
  return out.bytes;
}

// Works in two passes: the first counts colours and settles the palette, the second turns pixels
// into palette indices for LzwEncode. The key colour gets entry 0 to itself and is left out of the
// histogram, so averaging cannot blend it with its neighbours.
QByteArray EncodeGif(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  std::map<QRgb, int> histogram;
  bool has_key = false;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // The top byte of an RGB32 pixel carries no colour, so it is forced to 0xFF; otherwise equal
      // colours, and the key itself, might not compare equal.
      const QRgb c = line[x] | 0xFF000000;
      if (c == kKey)
        has_key = true;
      else
        ++histogram[c];
    }
  }
  std::vector<QRgb> palette;
  if (has_key) palette.push_back(kKey);
  // 255 entries remain when the key takes one, else all 256. Indices are stored in one byte, so
  // the palette must not grow beyond that.
  const int room = 256 - int(palette.size());
  // A picture with few enough colours keeps them exactly; only a richer one is reduced by
  // MedianCut.
  if (int(histogram.size()) <= room) {
    for (auto& [c, n] : histogram) palette.push_back(c);
  } else {
    for (QRgb c : MedianCut({histogram.begin(), histogram.end()}, room)) palette.push_back(c);
  }
  std::unordered_map<QRgb, uint8_t> nearest;
  // Remembers the answer for each colour, because the search below walks the whole palette and
  // pictures repeat their colours a lot.
  auto index_of = [&](QRgb c) -> uint8_t {
    if (auto it = nearest.find(c); it != nearest.end()) return it->second;
    // With a key present the search starts at entry 1, so no other colour lands on the key,
    // however close. The 254, 0, 128 that OnKey may produce is one step away from the key and
    // still goes elsewhere.
    int best = has_key ? 1 : 0;
    long best_d = -1;
    for (int i = has_key ? 1 : 0; i < int(palette.size()); ++i) {
      const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                 db = qBlue(c) - qBlue(palette[i]);
      // A squared distance that weighs green most and red least: a difference of 10 costs 400 in
      // green, 300 in blue and 200 in red. The largest possible sum, 9 times 255 squared, is
      // 585225 and fits a long.
      const long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
      if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    // The key was left out of the search, so it is assigned here. This also covers a picture of
    // nothing but key colour, where entry 1 does not exist.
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
  // GIF stores numbers low byte first, in 16 bits, so neither side of a picture may exceed 65535.
  auto u16 = [&gif](int v) {
    gif.append(char(v & 0xFF));
    gif.append(char((v >> 8) & 0xFF));
  };
  u16(w), u16(h);
  gif.append(char(0xF7));  // global colour table of 256 entries, 8 bits per primary
  gif.append(char(0)), gif.append(char(0));
  // The flags above promise 256 entries, so a shorter palette is filled up with black. No pixel
  // refers to the filler, but leaving it out would make a reader take picture data for colours.
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
    gif.append(char(qRed(c))), gif.append(char(qGreen(c))), gif.append(char(qBlue(c)));
  }
  gif.append(char(0x2C));
  u16(0), u16(0), u16(w), u16(h);
  gif.append(char(0));
  // This value fixes 256 and 257 as the clear and end codes and 9 bits as the first width.
  // LzwEncode has the same numbers built in, so the two must change together.
  gif.append(char(8));  // minimum code size
  const QByteArray data = LzwEncode(indices);
  // A block's length is stored in one byte, so the data is cut into pieces of up to 255: 600 bytes
  // become 255, 255 and 90. The zero byte after the loop is an empty block that ends the picture
  // data.
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    gif.append(char(block.size()));
    gif.append(block);
  }
  gif.append(char(0));
  gif.append(char(0x3B));
  return gif;
}

// ---------------------------------------------------------------------------------------------
// Saving, with a check that the file reads back as intended.

enum class Kind { Jpeg, Bmp, Gif };

// Writes a picture and decodes it again, passing problems to Fail. How much must match depends on
// the format: JPEG is lossy, so only its size is compared, BMP has to agree in every pixel, and
// GIF in the positions of the key colour.
void Save(const QImage& picture, const QString& name, Kind kind) {
  const QString path = g_root + QStringLiteral("/img/") + name;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  bool ok = false;
  if (kind == Kind::Gif) {
    // The QFile lives in this block only, so it is flushed and closed before the reader below
    // opens the same path.
    QFile file(path);
    ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(EncodeGif(rgb)) > 0;
  } else {
    // The names have no extension for Qt to go by, so the format is passed explicitly. 88 is the
    // JPEG quality, and -1 leaves BMP at the default.
    ok = rgb.save(path, kind == Kind::Jpeg ? "JPEG" : "BMP", kind == Kind::Jpeg ? 88 : -1);
  }
  if (!ok) return Fail(QStringLiteral("cannot write ") + path);
  QImageReader reader(path);
  // Without an extension the reader has to recognise the format from the file's own bytes.
  reader.setDecideFormatFromContent(true);
  const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
  // A failed read gives a null image of size 0 by 0, so this test catches undecodable files as
  // well as wrong sizes.
  if (back.size() != rgb.size()) return Fail(QStringLiteral("cannot read back ") + path);
  if (kind == Kind::Bmp && back != rgb) Fail(QStringLiteral("BMP differs: ") + path);
  if (kind == Kind::Gif) {
    // The quantised picture may differ in colour, never in where the key colour is.
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x)
        if ((rgb.pixel(x, y) == kKey) != (back.pixel(x, y) == kKey))
          return Fail(QStringLiteral("GIF key colour moved: ") + path);
  }
  std::printf("img/%s\n", qUtf8Printable(name));
}

// Turns a picture drawn with transparency into one on the key colour: pixels at least half
// covered become opaque, the rest the key colour, so no pink fringe remains around the shapes.
QImage OnKey(const QImage& drawn) {
  QImage out(drawn.size(), QImage::Format_RGB32);
  // This format keeps colour apart from coverage, so an edge pixel with alpha 200 turns opaque in
  // the shape's own colour instead of a darkened one.
  const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const QRgb c = src.pixel(x, y);
      QRgb o = qAlpha(c) >= 128 ? (c | 0xFF000000) : kKey;
      if (o == kKey && qAlpha(c) >= 128) o = qRgb(254, 0, 128);  // never the key by accident
      out.setPixel(x, y, o);
    }
  return out;
}

// A new QImage holds undefined pixels, so the fill has to come before painting; it also gives
// OnKey an alpha of 0 wherever nothing is drawn.
QImage Transparent(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// ---------------------------------------------------------------------------------------------
// Scenery.

void Sky(QPainter& p, QRectF area, QColor top, QColor bottom) {
  // The gradient spans exactly the given area, whatever its height. fillRect uses neither the
  // painter's pen nor its brush, so both survive the call.
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(area, g);
}

// (x, y) is the centre of the largest of four puffs, and s scales offsets and radii together. The
// puffs are drawn one by one, so a see-through colour grows denser where they overlap.
void Cloud(QPainter& p, double x, double y, double s, QColor c = QColor(255, 255, 255, 220)) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(x, y), 34 * s, 16 * s);
  p.drawEllipse(QPointF(x - 26 * s, y + 5 * s), 22 * s, 12 * s);
  p.drawEllipse(QPointF(x + 28 * s, y + 4 * s), 24 * s, 12 * s);
  p.drawEllipse(QPointF(x + 4 * s, y - 10 * s), 20 * s, 14 * s);
}

// Draws a glow three times the radius, then the disc over it. The halo starts at alpha 110
// whatever the core's own alpha is. The pen stays switched off on return, and Library and
// NightHill rely on that to draw their next shapes without an outline.
void Sun(QPainter& p, QPointF at, double r, QColor core) {
  QRadialGradient glow(at, r * 3);
  QColor halo = core;
  halo.setAlpha(110);
  glow.setColorAt(0, halo);
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(at, r * 3, r * 3);
  p.setBrush(core);
  p.drawEllipse(at, r, r);
}

// Takes the caller's generator, so the number of stars affects what the scene draws by chance
// afterwards.
void Stars(QPainter& p, Random& rnd, QRectF area, int count) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF at(rnd.Range(area.left(), area.right()), rnd.Range(area.top(), area.bottom()));
    const double r = rnd.Range(0.6, 1.8);
    // Lower blue values tint a star slightly yellow, and the varying alpha makes some fainter than
    // others.
    p.setBrush(QColor(255, 255, int(rnd.Range(200, 255)), int(rnd.Range(140, 255))));
    p.drawEllipse(at, r, r);
  }
}

void Window(QPainter& p, QRectF r, QColor glass, QColor frame) {
  p.setPen(QPen(frame, 2));
  p.setBrush(glass);
  p.drawRect(r);
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// A town house standing on `ground`; lit windows for the evening.
void House(QPainter& p, double x, double w, double h, double ground, QColor wall, QColor roof,
           bool lit, Random& rnd) {
  const QRectF body(x, ground - h, w, h);
  p.setPen(QPen(wall.darker(150), 1.5));
  p.setBrush(wall);
  p.drawRect(body);
  // The roof sticks out 8 on both sides and rises by 0.45 of the width, so wider houses also get
  // taller roofs.
  QPainterPath roof_path;
  roof_path.moveTo(x - 8, ground - h);
  roof_path.lineTo(x + w / 2, ground - h - w * 0.45);
  roof_path.lineTo(x + w + 8, ground - h);
  roof_path.closeSubpath();
  p.setBrush(roof);
  p.setPen(QPen(roof.darker(140), 1.5));
  p.drawPath(roof_path);
  const QColor glass = lit ? QColor(255, 214, 120) : QColor(170, 205, 235);
  // Rows of windows stop 24 above the ground. With ground 300, a house 150 high gets rows at 164,
  // 200 and 236, as one at 272 would reach 294. A width of 60 has room for one column, a width of
  // 84 for two.
  for (double wy = ground - h + 14; wy + 22 < ground - 24; wy += 36)
    for (double wx = x + 10; wx + 18 <= x + w - 8; wx += 30)
      Window(p, QRectF(wx, wy, 18, 22), rnd.Unit() < 0.8 ? glass : glass.darker(130),
             wall.darker(170));
  p.setPen(QPen(wall.darker(180), 1.5));
  p.setBrush(QColor(120, 78, 48));
  p.drawRoundedRect(QRectF(x + w / 2 - 10, ground - 30, 20, 30), 8, 8);
}

// Sizes derive from the radius, with minimum pen widths that keep marks and hands visible on small
// clocks. The hour is used as given and the minute does not move it, so 7 and 45 leave the hour
// hand exactly on the seven.
void Clock(QPainter& p, QPointF c, double r, QColor rim, double hour, double minute) {
  p.setPen(QPen(rim.darker(150), r * 0.08));
  p.setBrush(rim);
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(250, 244, 224));
  p.drawEllipse(c, r * 0.82, r * 0.82);
  p.setPen(QPen(QColor(60, 50, 40), std::max(1.0, r * 0.05), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    // Angles run clockwise from twelve: sine moves right, and the minus before cosine is needed
    // because y grows downwards. Mark 3 has an angle of 90 degrees and lies directly to the right.
    const double a = i * kPi / 6;
    p.drawLine(QPointF(c.x() + std::sin(a) * r * 0.66, c.y() - std::cos(a) * r * 0.66),
               QPointF(c.x() + std::sin(a) * r * 0.76, c.y() - std::cos(a) * r * 0.76));
  }
  const double ha = hour / 12 * 2 * kPi, ma = minute / 60 * 2 * kPi;
  p.setPen(QPen(QColor(40, 30, 30), std::max(1.5, r * 0.08), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, QPointF(c.x() + std::sin(ha) * r * 0.42, c.y() - std::cos(ha) * r * 0.42));
  p.setPen(QPen(QColor(40, 30, 30), std::max(1.0, r * 0.05), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, QPointF(c.x() + std::sin(ma) * r * 0.62, c.y() - std::cos(ma) * r * 0.62));
}

// Goes round the centre in twice as many steps as there are teeth, alternating between the full
// radius and 0.82 of it. Ten teeth give steps of 18 degrees; `turn` rotates the whole gear, in
// radians.
void Gear(QPainter& p, QPointF c, double r, int teeth, QColor color, double turn = 0) {
  QPainterPath path;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = turn + i * kPi / teeth, a1 = turn + (i + 1) * kPi / teeth;
    const double rr = (i % 2 == 0) ? r : r * 0.82;
    const QPointF p0(c.x() + std::cos(a0) * rr, c.y() + std::sin(a0) * rr);
    const QPointF p1(c.x() + std::cos(a1) * rr, c.y() + std::sin(a1) * rr);
    if (i == 0)
      path.moveTo(p0);
    else
      path.lineTo(p0);
    path.lineTo(p1);
  }
  path.closeSubpath();
  // The inner circle belongs to the same path, and the odd-even rule leaves it unpainted, so the
  // background shows through the axle hole.
  path.addEllipse(c, r * 0.3, r * 0.3);
  path.setFillRule(Qt::OddEvenFill);
  p.setPen(QPen(color.darker(160), 1.5));
  p.setBrush(color);
  p.drawPath(path);
}

// Stones grow towards the bottom of the area, which makes the ground seem to recede. The base
// colour is painted first and covers the area completely.
void Cobbles(QPainter& p, QRectF area, QColor base, Random& rnd) {
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  g.setColorAt(0, base.lighter(110));
  g.setColorAt(1, base.darker(120));
  p.fillRect(area, g);
  p.setPen(QPen(base.darker(140), 1));
  p.setBrush(Qt::NoBrush);
  // Rows move apart as they come nearer. With the top at 300 the first row lies at 304, with
  // stones 20 wide, and the next at 314.32; near 390 a stone is about 63 wide. Row spacing grows
  // slightly faster than stone height, so rows do not touch.
  for (double y = area.top() + 4; y < area.bottom(); y += 10 + (y - area.top()) * 0.08) {
    const double step = 22 + (y - area.top()) * 0.5;
    // Each row starts up to one stone further left, so the joints of neighbouring rows do not line
    // up and the left edge has no gap.
    for (double x = area.left() - rnd.Range(0, step); x < area.right(); x += step)
      p.drawRoundedRect(QRectF(x, y, step - 4, 6 + (y - area.top()) * 0.07), 3, 3);
  }
}

QImage TownSquare() {  // back01: the morning square under the clock tower
  // The image starts with undefined pixels. Here the sky covers rows 0 to 300 and the cobbles 300
  // to 400, so moving one of those borders means moving the other too.
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(101);
  Sky(p, QRectF(0, 0, 600, 300), QColor(104, 170, 236), QColor(214, 236, 250));
  Sun(p, QPointF(510, 60), 24, QColor(255, 246, 200));
  Cloud(p, 120, 70, 1.2), Cloud(p, 330, 45, 0.8), Cloud(p, 470, 120, 0.9);
  // The clock tower.
  p.setPen(QPen(QColor(120, 96, 80), 2));
  p.setBrush(QColor(220, 196, 160));
  p.drawRect(QRectF(262, 70, 76, 250));
  QPainterPath spire;
  spire.moveTo(252, 72), spire.lineTo(300, 10), spire.lineTo(348, 72), spire.closeSubpath();
  p.setBrush(QColor(70, 120, 110));
  p.drawPath(spire);
  Clock(p, QPointF(300, 118), 28, QColor(200, 160, 60), 10, 10);
  Window(p, QRectF(288, 170, 24, 34), QColor(110, 150, 190), QColor(120, 96, 80));
  const QColor walls[] = {{242, 222, 190}, {236, 200, 180}, {226, 232, 214}, {246, 236, 214}};
  const QColor roofs[] = {{196, 84, 64}, {84, 112, 170}, {170, 110, 60}, {110, 150, 90}};
  double x = -10;
  // The left row is painted after the tower. Its last house begins before x 250 and ends somewhere
  // from 244 to just under 334, so it may stand in front of the tower.
  for (int i = 0; x < 250; ++i) {
    const double w = rnd.Range(60, 84);
    House(p, x, w, rnd.Range(130, 180), 300, walls[i % 4], roofs[(i + 1) % 4], false, rnd);
    x += w + 6;
  }
  x = 350;
  // Starting at 2 and shifting the roofs by 3 gives this side other colour pairs than the left:
  // wall 2 meets roof 1 here, roof 3 there.
  for (int i = 2; x < 610; ++i) {
    const double w = rnd.Range(60, 84);
    House(p, x, w, rnd.Range(130, 180), 300, walls[i % 4], roofs[(i + 3) % 4], false, rnd);
    x += w + 6;
  }
  Cobbles(p, QRectF(0, 300, 600, 100), QColor(176, 160, 140), rnd);
  // A fountain in front of the tower.
  p.setPen(QPen(QColor(110, 110, 120), 2));
  p.setBrush(QColor(190, 190, 200));
  p.drawEllipse(QRectF(220, 330, 160, 40));
  p.setBrush(QColor(120, 180, 230));
  p.drawEllipse(QRectF(232, 336, 136, 26));
  p.setBrush(QColor(190, 190, 200));
  p.drawRect(QRectF(292, 300, 16, 42));
  p.setPen(QPen(QColor(210, 235, 255), 3));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This one
  // runs from 30 to 150 degrees, the upper part of the circle, as a jet of water.
  p.drawArc(QRectF(270, 286, 60, 60), 30 * 16, 120 * 16);
  return img;
}

void Shelf(QPainter& p, QRectF r, QColor wood) {
  p.setPen(QPen(wood.darker(150), 2));
  p.setBrush(wood);
  p.drawRect(r);
}

QImage Bakery() {  // back02: inside the bakery, warm and full of bread
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(202);
  Sky(p, QRectF(0, 0, 600, 290), QColor(250, 226, 190), QColor(238, 200, 160));
  // Striped wallpaper.
  for (int x = 0; x < 600; x += 30) p.fillRect(QRectF(x, 0, 14, 290), QColor(244, 214, 178));
  // The window with the street outside.
  p.setPen(QPen(QColor(130, 80, 50), 6));
  QLinearGradient out(QPointF(0, 40), QPointF(0, 200));
  out.setColorAt(0, QColor(130, 190, 240));
  out.setColorAt(1, QColor(230, 244, 250));
  p.setBrush(out);
  p.drawRect(QRectF(40, 40, 170, 150));
  p.drawLine(QPointF(125, 40), QPointF(125, 190));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 90, 80, 200));
  p.drawRect(QRectF(34, 30, 182, 18));
  // Shelves of bread.
  const QColor wood(170, 110, 64);
  for (int row = 0; row < 3; ++row) {
    const double y = 70 + row * 62;
    Shelf(p, QRectF(260, y + 40, 320, 10), wood);
    // The step is at least 34, the width of a long loaf, so neighbours on a shelf do not overlap.
    for (double x = 270; x < 570; x += rnd.Range(34, 46)) {
      // darker() takes a percentage, and a factor below 100 lightens, so loaves vary to both sides
      // of the base colour.
      const QColor crust = QColor(200, 130, 60).darker(int(rnd.Range(90, 125)));
      p.setPen(QPen(crust.darker(140), 1.5));
      p.setBrush(crust);
      if (row == 1)
        p.drawEllipse(QRectF(x, y + 16, 30, 24));  // round loaves
      else
        p.drawRoundedRect(QRectF(x, y + 22, 34, 18), 9, 9);  // long ones
      p.setPen(QPen(crust.lighter(130), 1.5));
      p.drawLine(QPointF(x + 8, y + 26), QPointF(x + 14, y + 32));
      p.drawLine(QPointF(x + 16, y + 24), QPointF(x + 22, y + 30));
    }
  }
  // The counter and the floor.
  QLinearGradient floor(QPointF(0, 290), QPointF(0, 400));
  floor.setColorAt(0, QColor(150, 100, 70));
  floor.setColorAt(1, QColor(110, 70, 50));
  p.fillRect(QRectF(0, 290, 600, 110), floor);
  p.setPen(QPen(QColor(100, 60, 40), 3));
  p.setBrush(QColor(190, 130, 80));
  // The counter hides the edge between wall and floor at y 290. It extends 4 past both sides,
  // which keeps its side outlines out of the picture.
  p.drawRect(QRectF(-4, 250, 608, 70));
  p.setBrush(QColor(236, 226, 210));
  p.drawRect(QRectF(-4, 244, 608, 10));
  // Baskets and a cake on the counter.
  p.setBrush(QColor(210, 170, 100));
  p.drawEllipse(QRectF(60, 226, 80, 30));
  p.setBrush(QColor(250, 240, 245));
  p.drawRect(QRectF(450, 210, 60, 36));
  p.setBrush(QColor(230, 60, 80));
  for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(458 + i * 15, 208), 5, 5);
  // A lamp.
  Sun(p, QPointF(300, 26), 10, QColor(255, 236, 170));
  return img;
}

QImage Library() {  // back03: the quiet library, tall shelves and a high window
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(303);
  Sky(p, QRectF(0, 0, 600, 320), QColor(58, 76, 120), QColor(92, 110, 150));
  // The arched window with light falling in.
  QPainterPath arch;
  arch.moveTo(250, 220), arch.lineTo(250, 80);
  // Sweeps from the left end over the top to the right end. The negative span means clockwise; a
  // positive one would take the lower half and cut into the window.
  arch.arcTo(QRectF(250, 30, 100, 100), 180, -180);
  arch.lineTo(350, 220), arch.closeSubpath();
  QLinearGradient light(QPointF(0, 30), QPointF(0, 220));
  light.setColorAt(0, QColor(220, 236, 255));
  light.setColorAt(1, QColor(160, 196, 236));
  p.setPen(QPen(QColor(60, 50, 60), 5));
  p.setBrush(light);
  p.drawPath(arch);
  p.drawLine(QPointF(300, 30), QPointF(300, 220));
  p.drawLine(QPointF(250, 140), QPointF(350, 140));
  QPainterPath beam;
  // The beam widens downwards to the bottom edge, but the opaque floor is painted later and covers
  // it below y 320.
  beam.moveTo(250, 220), beam.lineTo(350, 220), beam.lineTo(430, 400), beam.lineTo(170, 400);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 250, 220, 40));
  p.drawPath(beam);
  // Bookshelves on both sides.
  const QColor spines[] = {{150, 40, 40},  {40, 80, 140},   {50, 110, 70}, {170, 130, 50},
                           {110, 60, 120}, {200, 190, 170}, {60, 60, 70},  {160, 80, 40}};
  for (double sx : {0.0, 380.0}) {
    p.setPen(QPen(QColor(60, 36, 24), 3));
    p.setBrush(QColor(110, 70, 44));
    p.drawRect(QRectF(sx + 10, 20, 200, 310));
    for (int row = 0; row < 5; ++row) {
      // Shelf boards are 60 apart and books at most 52 high, so a book does not reach the board
      // above.
      const double base = 80 + row * 60;
      p.setPen(Qt::NoPen);
      for (double x = sx + 18; x < sx + 202;) {
        const double w = rnd.Range(7, 14), h = rnd.Range(38, 52);
        // Ends the row before a book that would pass the inner edge of the case. Its width and
        // height have been drawn by then, so they still count in the random sequence.
        if (x + w > sx + 202) break;
        const QColor c = spines[rnd.Next() % 8];
        p.setBrush(c);
        p.drawRect(QRectF(x, base - h, w, h));
        p.setBrush(c.lighter(150));
        // A light band near the top of the spine, in a paler shade of the same colour.
        p.drawRect(QRectF(x, base - h + 6, w, 2));
        x += w + 1;
      }
      p.setPen(QPen(QColor(60, 36, 24), 2));
      p.setBrush(QColor(130, 86, 56));
      p.drawRect(QRectF(sx + 10, base, 200, 6));
    }
  }
  // Floor, a reading table and a lamp.
  QLinearGradient floor(QPointF(0, 320), QPointF(0, 400));
  floor.setColorAt(0, QColor(100, 70, 60));
  floor.setColorAt(1, QColor(70, 46, 40));
  p.fillRect(QRectF(0, 320, 600, 80), floor);
  p.setPen(QPen(QColor(60, 36, 24), 2));
  p.setBrush(QColor(140, 90, 56));
  p.drawRect(QRectF(200, 300, 200, 16));
  p.drawRect(QRectF(214, 316, 10, 60)), p.drawRect(QRectF(376, 316, 10, 60));
  Sun(p, QPointF(240, 276), 8, QColor(255, 220, 140));
  p.setBrush(QColor(60, 120, 80));
  p.drawRect(QRectF(236, 282, 8, 18));
  p.setBrush(QColor(240, 236, 220));
  p.drawRect(QRectF(300, 290, 50, 10));
  return img;
}

QImage Workshop() {  // back04: the clockmaker's workshop, clocks on every wall
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(404);
  Sky(p, QRectF(0, 0, 600, 300), QColor(96, 120, 88), QColor(140, 150, 110));
  for (int x = 0; x < 600; x += 40) {
    p.setPen(QPen(QColor(84, 104, 76), 2));
    p.drawLine(QPointF(x, 0), QPointF(x, 300));
  }
  // Clocks of every size.
  for (int i = 0; i < 9; ++i) {
    const double r = rnd.Range(18, 34);
    // Centres are about 66 apart, while radii reach 34, so two large neighbours may overlap
    // slightly and the later one lies on top.
    const QPointF c(40 + i * 66 + rnd.Range(-8, 8), rnd.Range(50, 150));
    const QColor rim[] = {{190, 150, 70}, {150, 100, 60}, {120, 130, 140}};
    Clock(p, c, r, rim[i % 3], rnd.Range(0, 12), rnd.Range(0, 60));
  }
  // A tall pendulum clock.
  p.setPen(QPen(QColor(70, 40, 24), 3));
  p.setBrush(QColor(130, 80, 44));
  // The tall clock is painted after the wall clocks, so it covers whatever part of them falls
  // behind its case.
  p.drawRect(QRectF(500, 150, 70, 210));
  Clock(p, QPointF(535, 190), 24, QColor(200, 170, 80), 4, 40);
  p.setBrush(QColor(90, 54, 30));
  p.drawRect(QRectF(512, 230, 46, 110));
  p.setPen(QPen(QColor(210, 180, 90), 2));
  p.drawLine(QPointF(535, 234), QPointF(528, 310));
  p.setBrush(QColor(220, 190, 100));
  p.drawEllipse(QPointF(528, 312), 9, 9);
  // Floor and workbench with gears.
  QLinearGradient floor(QPointF(0, 300), QPointF(0, 400));
  floor.setColorAt(0, QColor(120, 96, 70));
  floor.setColorAt(1, QColor(80, 62, 46));
  p.fillRect(QRectF(0, 300, 600, 100), floor);
  p.setPen(QPen(QColor(60, 40, 24), 3));
  p.setBrush(QColor(150, 104, 62));
  p.drawRect(QRectF(20, 250, 420, 22));
  p.drawRect(QRectF(36, 272, 14, 110)), p.drawRect(QRectF(410, 272, 14, 110));
  Gear(p, QPointF(90, 236), 16, 10, QColor(200, 170, 80));
  // The turn of 0.3 radians sets this gear's teeth at another angle than its neighbour's.
  Gear(p, QPointF(122, 242), 10, 8, QColor(180, 180, 190), 0.3);
  Gear(p, QPointF(300, 238), 13, 9, QColor(190, 120, 70));
  p.setPen(QPen(QColor(70, 70, 80), 3));
  p.drawLine(QPointF(200, 246), QPointF(250, 232));  // tweezers
  Sun(p, QPointF(380, 210), 9, QColor(255, 230, 160));
  p.setPen(QPen(QColor(60, 60, 60), 3));
  p.drawLine(QPointF(380, 218), QPointF(400, 250));
  return img;
}

QImage DuskStreet() {  // back05: the high street at dusk, lamps coming on
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(505);
  // Three stops instead of the two that Sky offers: violet above, red just past the middle, orange
  // at the horizon.
  QLinearGradient sky(QPointF(0, 0), QPointF(0, 300));
  sky.setColorAt(0, QColor(70, 60, 130));
  sky.setColorAt(0.55, QColor(230, 120, 110));
  sky.setColorAt(1, QColor(255, 196, 120));
  p.fillRect(QRectF(0, 0, 600, 300), sky);
  Sun(p, QPointF(300, 250), 30, QColor(255, 200, 120));
  Cloud(p, 140, 90, 1.0, QColor(250, 170, 170, 150)),
      Cloud(p, 460, 60, 1.2, QColor(240, 150, 170, 140));
  const QColor walls[] = {{200, 150, 150}, {170, 140, 160}, {210, 170, 140}};
  const QColor roofs[] = {{110, 60, 70}, {70, 60, 100}, {120, 80, 60}};
  double x = -20;
  for (int i = 0; x < 230; ++i) {
    const double w = rnd.Range(64, 90);
    House(p, x, w, rnd.Range(150, 210), 310, walls[i % 3], roofs[i % 3], true, rnd);
    x += w + 4;
  }
  x = 370;
  // Starts one colour further on than the left row, so the two first houses differ.
  for (int i = 1; x < 620; ++i) {
    const double w = rnd.Range(64, 90);
    House(p, x, w, rnd.Range(150, 210), 310, walls[i % 3], roofs[i % 3], true, rnd);
    x += w + 4;
  }
  Cobbles(p, QRectF(0, 310, 600, 90), QColor(140, 110, 110), rnd);
  // A post and its light are one step, and Sun switches the pen off, so the pen has to be set
  // again for the second post.
  for (double lx : {250.0, 350.0}) {
    p.setPen(QPen(QColor(40, 40, 50), 4));
    p.drawLine(QPointF(lx, 380), QPointF(lx, 230));
    Sun(p, QPointF(lx, 226), 8, QColor(255, 230, 150));
  }
  return img;
}

// A closed shape from the ridge down to the bottom of a 600 by 400 picture. The sine wave and the
// jitter keep the ridge between base - 26 and base + 20, so base 300 gives 274 to 320. Every call
// takes 13 draws.
void Hill(QPainter& p, double base, QColor c, Random& rnd) {
  QPainterPath path;
  path.moveTo(0, 400), path.lineTo(0, base);
  for (int x = 0; x <= 600; x += 50)
    path.lineTo(x, base - 20 * std::sin(x / 110.0) - rnd.Range(0, 6));
  path.lineTo(600, 400), path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(path);
}

QImage NightHill() {  // back06: the hill above the town at night
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(606);
  Sky(p, QRectF(0, 0, 600, 400), QColor(10, 16, 48), QColor(40, 60, 110));
  Stars(p, rnd, QRectF(0, 0, 600, 260), 160);
  Sun(p, QPointF(110, 80), 22, QColor(250, 246, 220));
  // A second disc in the dark tone of the upper sky, a little smaller and shifted up and right,
  // covers part of the moon. The pen is still off from Sun, so no rim shows.
  p.setBrush(QColor(10, 16, 48));
  p.drawEllipse(QPointF(120, 74), 19, 19);  // a crescent
  Hill(p, 300, QColor(20, 30, 50), rnd);
  // The town's lights below, and the tower.
  p.setPen(Qt::NoPen);
  // The far ridge does not sink below y 320, so lights from 320 to 360 all lie on the hill rather
  // than in the sky.
  for (int i = 0; i < 70; ++i) {
    p.setBrush(QColor(255, 210, 120, int(rnd.Range(140, 255))));
    p.drawEllipse(QPointF(rnd.Range(0, 600), rnd.Range(320, 360)), 1.6, 1.6);
  }
  p.setBrush(QColor(16, 22, 40));
  p.drawRect(QRectF(430, 200, 26, 110));
  QPainterPath spire;
  spire.moveTo(424, 202), spire.lineTo(443, 170), spire.lineTo(462, 202), spire.closeSubpath();
  p.drawPath(spire);
  p.setBrush(QColor(255, 230, 160));
  p.drawEllipse(QPointF(443, 222), 7, 7);
  // Painted after the lights and the far tower, so the near slope hides whatever lies behind its
  // ridge.
  Hill(p, 370, QColor(24, 44, 40), rnd);
  // Grass on the near slope.
  p.setPen(QPen(QColor(40, 70, 56), 1.5));
  for (int i = 0; i < 120; ++i) {
    const double gx = rnd.Range(0, 600), gy = rnd.Range(372, 400);
    p.drawLine(QPointF(gx, gy), QPointF(gx + rnd.Range(-3, 3), gy - rnd.Range(4, 10)));
  }
  return img;
}

// Hangs a line across the 600-wide picture with 23 flags along it, none at the two ends.
void Bunting(QPainter& p, double y0, double sag, Random& rnd) {
  const QColor flags[] = {
      {230, 70, 70}, {250, 200, 60}, {70, 150, 220}, {90, 180, 100}, {240, 130, 190}};
  p.setPen(QPen(QColor(60, 50, 50), 1.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath line;
  line.moveTo(0, y0);
  // A quadratic curve reaches only halfway to its control point, hence the doubled sag: y0 40 with
  // sag 40 puts the control point at 120 and the lowest point at 80.
  line.quadTo(300, y0 + sag * 2, 600, y0);
  p.drawPath(line);
  for (int i = 1; i < 24; ++i) {
    const double t = i / 24.0, x = t * 600;
    // Evaluates the same curve at t, so each flag hangs from the line. x is simply t times 600
    // because the control point lies exactly in the middle; moving it would break that shortcut.
    const double y = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0;
    QPainterPath flag;
    flag.moveTo(x - 8, y), flag.lineTo(x + 8, y), flag.lineTo(x, y + 18), flag.closeSubpath();
    p.setBrush(flags[(i + int(rnd.Range(0, 1))) % 5]);
    p.drawPath(flag);
  }
}

QImage FestivalSquare() {  // back07: the square on festival night, lanterns and flags
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(707);
  Sky(p, QRectF(0, 0, 600, 300), QColor(30, 30, 80), QColor(110, 70, 120));
  Stars(p, rnd, QRectF(0, 0, 600, 150), 60);
  p.setPen(QPen(QColor(60, 50, 60), 2));
  p.setBrush(QColor(150, 130, 120));
  p.drawRect(QRectF(262, 70, 76, 250));
  QPainterPath spire;
  spire.moveTo(252, 72), spire.lineTo(300, 10), spire.lineTo(348, 72), spire.closeSubpath();
  p.setBrush(QColor(50, 80, 80));
  p.drawPath(spire);
  // The glow is painted under the clock, so it appears around the rim while the face stays crisp.
  Sun(p, QPointF(300, 118), 26, QColor(255, 240, 190));
  Clock(p, QPointF(300, 118), 26, QColor(220, 180, 70), 0, 0);
  const QColor walls[] = {{150, 120, 130}, {130, 120, 150}, {160, 130, 110}};
  const QColor roofs[] = {{90, 50, 60}, {60, 60, 100}, {100, 70, 50}};
  double x = -10;
  for (int i = 0; x < 250; ++i) {
    const double w = rnd.Range(60, 84);
    House(p, x, w, rnd.Range(130, 180), 300, walls[i % 3], roofs[i % 3], true, rnd);
    x += w + 6;
  }
  x = 350;
  for (int i = 1; x < 610; ++i) {
    const double w = rnd.Range(60, 84);
    House(p, x, w, rnd.Range(130, 180), 300, walls[i % 3], roofs[i % 3], true, rnd);
    x += w + 6;
  }
  // The cobbles come after the tower and the houses, covering the tower's foot between 300 and
  // 320.
  Cobbles(p, QRectF(0, 300, 600, 100), QColor(120, 100, 110), rnd);
  Bunting(p, 40, 40, rnd);
  Bunting(p, 150, 30, rnd);
  for (int i = 0; i < 7; ++i) {  // paper lanterns
    const QPointF c(40 + i * 88, 210 + (i % 2) * 12);
    // Sun lays a glow behind each lantern, and the body is then painted over its core. Odd
    // lanterns hang 12 lower than even ones.
    Sun(p, c, 10, QColor(255, 160, 90));
    p.setPen(QPen(QColor(120, 40, 30), 1));
    p.setBrush(QColor(240, 110, 70));
    p.drawEllipse(c, 10, 13);
  }
  return img;
}

QImage StoppedClock() {  // ibent01: the great clock, close up and silent
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, QRectF(0, 0, 600, 400), QColor(90, 120, 170), QColor(190, 210, 230));
  p.setPen(QPen(QColor(110, 90, 70), 3));
  p.setBrush(QColor(214, 190, 156));
  // The wall runs past the top and bottom of the picture, so only its side outlines are visible.
  p.drawRect(QRectF(120, -10, 360, 420));
  for (int y = 10; y < 400; y += 28) p.drawLine(QPointF(120, y), QPointF(480, y));
  Gear(p, QPointF(170, 330), 40, 14, QColor(170, 140, 70), 0.2);
  Gear(p, QPointF(440, 60), 30, 12, QColor(150, 150, 160));
  // Drawn after the two gears, so it overlaps the edge of the lower left one.
  Clock(p, QPointF(300, 200), 150, QColor(200, 160, 60), 7, 45);
  p.setPen(QPen(QColor(60, 40, 30), 4));
  p.setBrush(QColor(60, 40, 30));
  // The hub goes last and hides where the two hands meet.
  p.drawEllipse(QPointF(300, 200), 10, 10);
  // A crack of shadow where a gear is missing.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 30, 170));
  p.drawEllipse(QPointF(360, 290), 20, 20);
  return img;
}

QImage Petals() {  // ibent02: petals of light falling, over the background
  QImage img = Transparent(600, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(802);
  const QColor colours[] = {{255, 190, 210}, {255, 240, 170}, {200, 230, 255}, {255, 255, 255}};
  for (int i = 0; i < 90; ++i) {
    const QPointF c(rnd.Range(0, 600), rnd.Range(0, 400));
    const double s = rnd.Range(4, 10);
    // Every petal is drawn round the origin and then moved and turned by the painter. Without save
    // and restore the shifts and turns would add up from one petal to the next.
    p.save();
    p.translate(c);
    p.rotate(rnd.Range(0, 360));
    p.setPen(QPen(colours[i % 4].darker(130), 1));
    p.setBrush(colours[i % 4]);
    if (i % 3 == 0) {  // a small star
      QPainterPath star;
      for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, alternate between the full size and 0.45 of it, which
        // makes a star with five points.
        const double a = k * kPi / 5, r = (k % 2 == 0) ? s : s * 0.45;
        const QPointF q(std::cos(a) * r, std::sin(a) * r);
        if (k == 0)
          star.moveTo(q);
        else
          star.lineTo(q);
      }
      star.closeSubpath();
      p.drawPath(star);
    } else {
      p.drawEllipse(QRectF(-s, -s / 2, 2 * s, s));
    }
    p.restore();
  }
  // The shapes are opaque, so OnKey only decides about their smoothed edges and leaves hard
  // outlines on the key colour.
  return OnKey(img);
}

// The layers go from back to front: hands, sleeves, glow, gear, star. The star is painted over the
// gear's axle hole.
QImage PocketWatch() {  // ibent03: the old star gear held in the hands, over the background
  QImage img = Transparent(600, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Two hands from below.
  const QColor skin(250, 214, 186);
  p.setPen(QPen(skin.darker(140), 2));
  p.setBrush(skin);
  QPainterPath hands;
  hands.moveTo(170, 400), hands.cubicTo(170, 320, 220, 270, 300, 270);
  hands.cubicTo(380, 270, 430, 320, 430, 400), hands.closeSubpath();
  p.drawPath(hands);
  p.setBrush(QColor(70, 90, 140));
  p.drawRect(QRectF(150, 370, 60, 40)), p.drawRect(QRectF(390, 370, 60, 40));
  // The star gear, shining.
  Sun(p, QPointF(300, 250), 40, QColor(255, 240, 170, 200));
  Gear(p, QPointF(300, 250), 62, 16, QColor(230, 190, 70));
  QPainterPath star;
  for (int k = 0; k < 10; ++k) {
    // Starting a quarter turn back puts the first, long corner at the top, so the star stands
    // upright.
    const double a = -kPi / 2 + k * kPi / 5, r = (k % 2 == 0) ? 30 : 13;
    const QPointF q(300 + std::cos(a) * r, 250 + std::sin(a) * r);
    if (k == 0)
      star.moveTo(q);
    else
      star.lineTo(q);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(200, 120, 40), 2));
  p.setBrush(QColor(255, 230, 120));
  p.drawPath(star);
  // The halo's alpha is at most 110, below the 128 that OnKey asks for. Over empty background the
  // glow therefore becomes key colour; it survives only where it tints the opaque hands.
  return OnKey(img);
}

QImage Fireworks() {  // ibent04: fireworks over the tower on festival night
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(904);
  Sky(p, QRectF(0, 0, 600, 400), QColor(8, 8, 36), QColor(50, 40, 90));
  Stars(p, rnd, QRectF(0, 0, 600, 300), 80);
  const QColor colours[] = {
      {255, 120, 120}, {255, 220, 110}, {130, 200, 255}, {180, 255, 160}, {240, 150, 255}};
  const QPointF centres[] = {{150, 110}, {420, 80}, {300, 170}, {520, 200}, {70, 220}};
  for (int f = 0; f < 5; ++f) {
    const QPointF c = centres[f];
    const double r = rnd.Range(50, 90);
    Sun(p, c, 6, colours[f].lighter(130));
    for (int k = 0; k < 36; ++k) {
      // 36 rays, 10 degrees apart, form a full circle.
      const double a = k * kPi / 18;
      const QPointF tip(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
      // The gradient goes from transparent at the centre to full colour at the tip, so each ray
      // seems to fly outwards. Drawing starts at a quarter of the radius and leaves the bright
      // core free.
      QLinearGradient g(c, tip);
      g.setColorAt(0, QColor(255, 255, 255, 0));
      g.setColorAt(1, colours[f]);
      p.setPen(QPen(QBrush(g), 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(c.x() + std::cos(a) * r * 0.25, c.y() + std::sin(a) * r * 0.25), tip);
      p.setPen(Qt::NoPen);
      p.setBrush(colours[f].lighter(120));
      p.drawEllipse(tip, 2.2, 2.2);
    }
  }
  // The town in silhouette.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(14, 12, 28));
  QPainterPath town;
  town.moveTo(0, 400), town.lineTo(0, 330);
  double x = 0;
  while (x < 600) {
    // h is the y of the eaves, not a height, so smaller values mean taller houses; the ridge lies
    // 20 above it.
    const double w = rnd.Range(40, 70), h = rnd.Range(300, 340);
    town.lineTo(x, h), town.lineTo(x + w / 2, h - 20), town.lineTo(x + w, h);
    x += w;
  }
  // The last house may pass the right edge; the path returns to the lower corner there and closes.
  town.lineTo(600, 400), town.closeSubpath();
  p.drawPath(town);
  p.drawRect(QRectF(285, 230, 30, 110));
  p.setBrush(QColor(255, 220, 150));
  // Eaves stay above y 340, so windows from 345 down always fall inside the dark shape.
  for (int i = 0; i < 40; ++i) p.drawRect(QRectF(rnd.Range(0, 600), rnd.Range(345, 390), 4, 5));
  return img;
}

// ---------------------------------------------------------------------------------------------
// Characters: 200 × 400, a figure to the knees on the key colour.

enum class Hair { Bob, Long, Bald, Short, Braid };
// Character hands the value on to Brows, Eye and Mouth, which each choose their own shape from it.
// Cat only tells Sleepy from the rest.
enum class Face { Normal, Smile, Surprised, Sad, Blush, Laugh, Think, Sleepy };

// Describes one figure for Character: colours, a hairstyle and switches for clothes and props. The
// skin has a default but the other colours do not, so a caller has to set them. A copy with a few
// fields changed gives the same person in other clothes.
struct Look {
  QColor skin{252, 222, 196};
  QColor hair;
  QColor dress;
  QColor accent;  // collar, ribbon, trims
  QColor eyes;
  Hair style = Hair::Bob;
  bool apron = false, glasses = false, beard = false, cap = false, book = false, bag = false,
       vest = false, festival = false, ribbon = false;
};

// Smile, Laugh and Sleepy are closed eyes made of a single stroke and return early; the other
// faces share the open eye below, with different sizes. `left` matters only for Sad, where one eye
// gets a tear.
void Eye(QPainter& p, QPointF c, Face face, QColor iris, bool left) {
  const QColor line(50, 36, 36);
  p.setPen(QPen(line, 2.4, Qt::SolidLine, Qt::RoundCap));
  switch (face) {
    case Face::Smile:
    case Face::Laugh:
      p.setBrush(Qt::NoBrush);
      // The arc runs from 20 to 160 degrees, the upper part of the ellipse, so the closed eye
      // curves upwards.
      p.drawArc(QRectF(c.x() - 8, c.y() - 4, 16, 12), 20 * 16, 140 * 16);
      return;
    case Face::Sleepy:
      p.drawLine(QPointF(c.x() - 8, c.y() + 2), QPointF(c.x() + 8, c.y() + 2));
      return;
    default:
      break;
  }
  // A surprised eye is larger in both directions, a thinking one merely narrowed. Iris, pupil and
  // lid are derived from w and h and follow along.
  const double h = face == Face::Surprised ? 13 : face == Face::Think ? 7 : 11;
  const double w = face == Face::Surprised ? 9 : 8;
  p.setPen(QPen(line, 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(c, w, h);
  p.setPen(Qt::NoPen);
  p.setBrush(iris);
  p.drawEllipse(QPointF(c.x(), c.y() + 1), w * 0.7, h * 0.78);
  p.setBrush(iris.darker(220));
  p.drawEllipse(QPointF(c.x(), c.y() + 1.5), w * 0.32, h * 0.38);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(c.x() - 2.5, c.y() - 3), 2.2, 2.2);
  // Upper lid.
  p.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(c.x() - w, c.y() - h, 2 * w, 2 * h), 30 * 16, 120 * 16);
  if (face == Face::Sad) {  // a tear under one eye
    if (left) {
      p.setPen(QPen(QColor(90, 150, 230), 1));
      p.setBrush(QColor(170, 210, 255));
      p.drawEllipse(QPointF(c.x() + 2, c.y() + h + 6), 2.5, 4);
    }
  }
}

// l and r are the middles of the two brows. A positive tilt lowers the outer ends and raises the
// inner ones, since y grows downwards; a negative lift raises both brows.
void Brows(QPainter& p, QPointF l, QPointF r, Face face, QColor hair) {
  p.setPen(QPen(hair.darker(160), 2.6, Qt::SolidLine, Qt::RoundCap));
  double tilt = 0, lift = 0;
  if (face == Face::Sad) tilt = 4;
  if (face == Face::Surprised) lift = -5;
  if (face == Face::Think) tilt = -3;
  p.drawLine(QPointF(l.x() - 9, l.y() + lift + tilt), QPointF(l.x() + 8, l.y() + lift - tilt));
  // Thinking raises this brow alone. With both centres at y 110 the left brow runs from 107 to
  // 113, dipping towards the nose, and the right one from 107 to 105.
  p.drawLine(QPointF(r.x() - 8, r.y() + lift - tilt + (face == Face::Think ? -6 : 0)),
             QPointF(r.x() + 9, r.y() + lift + tilt + (face == Face::Think ? -2 : 0)));
}

void Mouth(QPainter& p, QPointF c, Face face) {
  const QColor line(140, 60, 60);
  p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (face) {
    case Face::Smile:
    case Face::Blush:
      // 200 to 340 degrees is the lower part of the ellipse, which turns the corners of the mouth
      // up. Sad uses 20 to 160 degrees instead, the upper part, and they point down.
      p.drawArc(QRectF(c.x() - 9, c.y() - 7, 18, 12), 200 * 16, 140 * 16);
      break;
    case Face::Laugh: {
      QPainterPath m;
      m.moveTo(c.x() - 11, c.y() - 3);
      m.quadTo(c.x(), c.y() + 16, c.x() + 11, c.y() - 3);
      m.closeSubpath();
      p.setBrush(QColor(200, 80, 90));
      p.drawPath(m);
      break;
    }
    case Face::Surprised:
      p.setBrush(QColor(200, 90, 100));
      p.drawEllipse(c, 5, 6);
      break;
    case Face::Sad:
      p.drawArc(QRectF(c.x() - 8, c.y(), 16, 10), 20 * 16, 140 * 16);
      break;
    case Face::Think:
      p.drawLine(QPointF(c.x() - 6, c.y() + 1), QPointF(c.x() + 7, c.y() - 1));
      break;
    case Face::Sleepy:
      p.setBrush(QColor(200, 90, 100));
      p.drawEllipse(c, 3, 3);
      break;
    case Face::Normal:
      p.drawArc(QRectF(c.x() - 6, c.y() - 4, 12, 7), 200 * 16, 140 * 16);
      break;
  }
}

// Paints one figure in fixed coordinates from back to front, so the order of the blocks decides
// what covers what: rear hair, body, clothes, arms, neck and head, front hair, face, then glasses
// and headwear. A new garment or prop has to go in at the right depth.
QImage Character(const Look& look, Face face) {
  QImage img = Transparent(200, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF head(100, 122);
  const QPen outline(QColor(60, 40, 40), 2);

  // Hair behind the head.
  p.setPen(QPen(look.hair.darker(150), 2));
  p.setBrush(look.hair);
  // Bald and Short have nothing behind the head, so no branch draws anything for them here.
  if (look.style == Hair::Long) p.drawRoundedRect(QRectF(48, 90, 104, 190), 40, 40);
  if (look.style == Hair::Bob) p.drawRoundedRect(QRectF(50, 84, 100, 100), 40, 40);
  if (look.style == Hair::Braid) {
    p.drawEllipse(QRectF(40, 150, 26, 70));
    p.drawEllipse(QRectF(134, 150, 26, 70));
  }

  // Body: a dress or coat widening to the knees.
  QPainterPath body;
  body.moveTo(70, 182);
  body.cubicTo(40, 190, 34, 230, 36, 260);
  // The outline goes down to the picture's bottom edge, which cuts the figure off there.
  body.lineTo(22, 400), body.lineTo(178, 400), body.lineTo(164, 260);
  body.cubicTo(166, 230, 160, 190, 130, 182);
  body.closeSubpath();
  QLinearGradient cloth(QPointF(40, 180), QPointF(170, 400));
  cloth.setColorAt(0, look.dress.lighter(125));
  cloth.setColorAt(1, look.dress.darker(115));
  p.setPen(QPen(look.dress.darker(170), 2));
  p.setBrush(cloth);
  p.drawPath(body);
  // The sash comes before the vest, so on a figure with both the vest covers its middle.
  if (look.festival) {  // a sash and a hem of flowers
    p.setPen(QPen(look.accent.darker(140), 1.5));
    p.setBrush(look.accent);
    p.drawRect(QRectF(34, 268, 132, 14));
    for (int i = 0; i < 6; ++i) {
      p.setBrush(i % 2 ? QColor(255, 240, 160) : QColor(255, 255, 255));
      p.drawEllipse(QPointF(38 + i * 25, 384), 7, 7);
    }
  }
  if (look.vest) {
    QPainterPath vest;
    vest.moveTo(76, 190), vest.lineTo(100, 250), vest.lineTo(124, 190);
    vest.lineTo(150, 210), vest.lineTo(154, 330), vest.lineTo(46, 330), vest.lineTo(50, 210);
    vest.closeSubpath();
    p.setPen(QPen(look.accent.darker(160), 2));
    p.setBrush(look.accent);
    p.drawPath(vest);
    p.setBrush(QColor(230, 200, 90));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(100, 266 + i * 22), 3.5, 3.5);
    p.setPen(QPen(QColor(230, 200, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(100, 270, 40, 26), 180 * 16, 180 * 16);  // the watch chain
  }
  if (look.apron) {
    p.setPen(QPen(QColor(200, 190, 180), 2));
    p.setBrush(QColor(255, 252, 246));
    p.drawRoundedRect(QRectF(58, 240, 84, 150), 10, 10);
    p.drawRect(QRectF(76, 200, 48, 44));
    p.setBrush(look.accent);
    p.drawRoundedRect(QRectF(84, 284, 32, 22), 4, 4);  // pocket
  }
  // Collar.
  p.setPen(QPen(look.accent.darker(150), 1.5));
  // A vest is painted in the accent colour, and a collar of the same colour would merge with it;
  // figures with a vest or an apron get a white one.
  p.setBrush(look.vest || look.apron ? QColor(255, 255, 255) : look.accent);
  QPainterPath collar;
  collar.moveTo(74, 182), collar.lineTo(100, 204), collar.lineTo(126, 182);
  collar.lineTo(116, 214), collar.lineTo(100, 206), collar.lineTo(84, 214), collar.closeSubpath();
  p.drawPath(collar);
  if (look.ribbon) {
    p.setBrush(look.accent.darker(120));
    p.drawEllipse(QPointF(100, 210), 6, 5);
    p.drawPolygon(QPolygonF({{100, 210}, {84, 200}, {84, 220}}));
    p.drawPolygon(QPolygonF({{100, 210}, {116, 200}, {116, 220}}));
  }
  if (look.bag) {  // the satchel strap and bag
    p.setPen(QPen(QColor(110, 70, 40), 8));
    p.drawLine(QPointF(74, 186), QPointF(150, 300));
    p.setPen(QPen(QColor(90, 56, 30), 2));
    p.setBrush(QColor(150, 100, 56));
    p.drawRoundedRect(QRectF(124, 290, 52, 44), 6, 6);
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(132, 280, 34, 14));  // a letter peeking out
  }
  // Arms, and the hands in front.
  p.setPen(QPen(look.dress.darker(170), 2));
  // The sleeves come after the vest, apron and bag and overlap their edges.
  p.setBrush(look.dress.darker(105));
  p.drawRoundedRect(QRectF(30, 196, 30, 120), 14, 14);
  p.drawRoundedRect(QRectF(140, 196, 30, 120), 14, 14);
  p.setPen(QPen(look.skin.darker(140), 1.5));
  p.setBrush(look.skin);
  // With a book the hands move up and inwards, and the book, drawn after them, hides their inner
  // halves. Without one they sit at the ends of the sleeves.
  if (look.book) {
    p.drawEllipse(QPointF(62, 300), 11, 9);
    p.drawEllipse(QPointF(138, 300), 11, 9);
    p.setPen(QPen(QColor(50, 40, 70), 2));
    p.setBrush(QColor(120, 60, 70));
    p.drawRect(QRectF(66, 270, 68, 48));
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(QRectF(70, 274, 4, 40));
    p.setPen(QPen(QColor(230, 200, 90), 1.5));
    p.drawRect(QRectF(84, 284, 34, 18));
  } else {
    p.drawEllipse(QPointF(45, 322), 11, 10);
    p.drawEllipse(QPointF(155, 322), 11, 10);
  }
  // Neck and head.
  p.setPen(QPen(look.skin.darker(140), 1.5));
  p.setBrush(look.skin);
  // The neck comes first so that the chin overlaps it.
  p.drawRect(QRectF(90, 160, 20, 26));
  p.setPen(outline);
  p.drawEllipse(head, 42, 48);
  // Ears.
  p.drawEllipse(QPointF(58, 128), 7, 10);
  p.drawEllipse(QPointF(142, 128), 7, 10);

  // Front hair.
  p.setPen(QPen(look.hair.darker(150), 2));
  p.setBrush(look.hair);
  QPainterPath fringe;
  switch (look.style) {
    case Hair::Bald:
      fringe.moveTo(58, 118);
      fringe.cubicTo(52, 96, 60, 86, 70, 92);
      fringe.lineTo(66, 124), fringe.closeSubpath();
      // The second moveTo begins a separate patch, so the two tufts at the temples are not joined
      // across the bare scalp.
      fringe.moveTo(142, 118);
      fringe.cubicTo(148, 96, 140, 86, 130, 92);
      fringe.lineTo(134, 124), fringe.closeSubpath();
      break;
    case Hair::Short:
      fringe.moveTo(56, 120);
      fringe.cubicTo(50, 70, 150, 58, 146, 118);
      // Cuts a jagged hairline from right to left: 140 at y 104, 126 at 96, 112 at 104 and so on
      // down to 70 at 96.
      for (int i = 0; i < 6; ++i) {
        fringe.lineTo(140 - i * 14, i % 2 ? 96 : 104);
      }
      fringe.lineTo(62, 100), fringe.closeSubpath();
      break;
    default:
      // Bob, Long and Braid share this fringe and differ only in the hair behind the head and in
      // the braid ties.
      fringe.moveTo(54, 140);
      fringe.cubicTo(46, 62, 154, 62, 146, 140);
      fringe.cubicTo(140, 116, 130, 104, 118, 100);
      fringe.quadTo(112, 112, 100, 112);
      fringe.quadTo(88, 100, 80, 100);
      fringe.cubicTo(68, 106, 60, 118, 54, 140);
      fringe.closeSubpath();
      break;
  }
  p.drawPath(fringe);
  if (look.style != Hair::Bald) {  // a shine on the hair
    p.setPen(QPen(look.hair.lighter(150), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(68, 80, 64, 30), 40 * 16, 100 * 16);
  }
  if (look.style == Hair::Braid) {
    p.setPen(QPen(look.accent.darker(140), 1.5));
    p.setBrush(look.accent);
    p.drawEllipse(QPointF(53, 216), 7, 5);
    p.drawEllipse(QPointF(147, 216), 7, 5);
  }

  // Face.
  const QPointF le(84, 128), re(116, 128);
  // The brows are drawn after the fringe, so hair does not hide them; eyes and mouth follow for
  // the same reason. A bald figure gets grey brows of its own.
  Brows(p, QPointF(le.x(), 110), QPointF(re.x(), 110), face,
        look.style == Hair::Bald ? QColor(200, 200, 200) : look.hair);
  Eye(p, le, face, look.eyes, true);
  Eye(p, re, face, look.eyes, false);
  if (face == Face::Blush || face == Face::Laugh || face == Face::Smile) {
    p.setPen(Qt::NoPen);
    // Blush uses the same cheeks as the cheerful faces, only stronger: alpha 150 instead of 90.
    p.setBrush(QColor(255, 130, 140, face == Face::Blush ? 150 : 90));
    p.drawEllipse(QPointF(74, 146), 9, 5);
    p.drawEllipse(QPointF(126, 146), 9, 5);
  }
  if (look.beard) {
    p.setPen(QPen(QColor(170, 170, 170), 1.5));
    p.setBrush(QColor(236, 236, 236));
    QPainterPath beard;
    beard.moveTo(64, 142);
    beard.cubicTo(66, 196, 134, 196, 136, 142);
    beard.cubicTo(124, 152, 112, 146, 100, 150);
    beard.cubicTo(88, 146, 76, 152, 64, 142);
    p.drawPath(beard);
    // The moustache, with the mouth just under it.
    p.drawEllipse(QPointF(90, 150), 12, 5);
    p.drawEllipse(QPointF(110, 150), 12, 5);
    // The beard would cover a mouth drawn earlier, so the mouth follows it and sits 6 lower than
    // on a bare face.
    Mouth(p, QPointF(100, 160), face);
  } else {
    p.setPen(QPen(look.skin.darker(135), 1.5));
    p.drawLine(QPointF(100, 138), QPointF(98, 144));  // nose
    Mouth(p, QPointF(100, 154), face);
  }
  if (look.glasses) {
    p.setPen(QPen(QColor(70, 60, 80), 2));
    // The lenses are nearly transparent and lie over the finished eyes, which stay visible.
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(le, 13, 12);
    p.drawEllipse(re, 13, 12);
    p.drawLine(QPointF(97, 128), QPointF(103, 128));
  }
  if (look.cap) {  // a postman's cap
    p.setPen(QPen(look.accent.darker(150), 2));
    p.setBrush(look.accent);
    // A chord over 180 degrees gives the upper half of the ellipse with a flat lower edge, and the
    // peak is laid over its left part.
    p.drawChord(QRectF(56, 66, 88, 60), 0, 180 * 16);
    p.drawRoundedRect(QRectF(52, 92, 70, 10), 4, 4);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(100, 82), 5, 5);
  }
  // Festival headwear depends on the hairstyle: a bald head gets the hat, any other a flower.
  if (look.festival && look.style == Hair::Bald) {  // a hat with a feather
    p.setPen(QPen(QColor(30, 60, 40), 2));
    p.setBrush(QColor(50, 100, 70));
    p.drawRect(QRectF(66, 48, 68, 36));
    p.drawRoundedRect(QRectF(46, 80, 108, 10), 5, 5);
    p.setBrush(QColor(230, 70, 70));
    p.drawEllipse(QRectF(126, 30, 12, 40));
  } else if (look.festival) {  // a flower in the hair
    p.setPen(QPen(QColor(200, 120, 140), 1));
    for (int k = 0; k < 5; ++k) {
      p.setBrush(QColor(255, 200, 220));
      p.drawEllipse(
          QPointF(138 + 8 * std::cos(k * 2 * kPi / 5), 86 + 8 * std::sin(k * 2 * kPi / 5)), 6, 6);
    }
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(138, 86), 4, 4);
  }
  return OnKey(img);
}

// Uses the same 200 by 400 canvas as the human figures, with everything below y 210, so the upper
// half becomes key colour. Every face except Sleepy gives open eyes.
QImage Cat(Face face) {  // Coco, the bakery's grey cat, sitting at the bottom of the slot
  QImage img = Transparent(200, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fur(150, 150, 160), dark(90, 90, 100);
  p.setPen(QPen(dark, 2));
  p.setBrush(fur);
  QPainterPath tail;
  tail.moveTo(140, 380);
  tail.cubicTo(190, 370, 190, 300, 160, 290);
  tail.cubicTo(176, 310, 172, 360, 136, 366);
  p.drawPath(tail);
  // The body covers the root of the tail, and the head then covers the top of the body.
  p.drawEllipse(QRectF(50, 290, 100, 100));  // body
  p.drawEllipse(QPointF(100, 270), 42, 36);  // head
  p.drawPolygon(QPolygonF({{64, 252}, {70, 214}, {92, 240}}));
  p.drawPolygon(QPolygonF({{136, 252}, {130, 214}, {108, 240}}));
  p.setBrush(QColor(250, 190, 200));
  p.drawPolygon(QPolygonF({{70, 246}, {72, 226}, {86, 240}}));
  p.drawPolygon(QPolygonF({{130, 246}, {128, 226}, {114, 240}}));
  p.setBrush(QColor(230, 230, 236));
  p.drawEllipse(QRectF(80, 330, 40, 56));  // chest
  p.drawEllipse(QPointF(84, 386), 10, 7), p.drawEllipse(QPointF(116, 386), 10, 7);
  p.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
  if (face == Face::Sleepy) {
    p.setBrush(Qt::NoBrush);
    // Lower arcs from 200 to 340 degrees, so the closed lids curve downwards.
    p.drawArc(QRectF(76, 262, 16, 10), 200 * 16, 140 * 16);
    p.drawArc(QRectF(108, 262, 16, 10), 200 * 16, 140 * 16);
  } else {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(140, 200, 90));
    p.drawEllipse(QPointF(84, 266), 8, 9), p.drawEllipse(QPointF(116, 266), 8, 9);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(84, 266), 2.5, 7), p.drawEllipse(QPointF(116, 266), 2.5, 7);
  }
  p.setPen(QPen(QColor(60, 40, 40), 1.5));
  p.setBrush(QColor(240, 130, 150));
  p.drawPolygon(QPolygonF({{96, 280}, {104, 280}, {100, 285}}));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(90, 282, 10, 8), 200 * 16, 140 * 16);
  p.drawArc(QRectF(100, 282, 10, 8), 200 * 16, 140 * 16);
  p.setPen(QPen(QColor(240, 240, 240), 1.2));
  // Three whiskers a side, mirrored about x 100; they spread because the outer ends are 9 apart
  // and the inner ones 5.
  for (int k = -1; k <= 1; ++k) {
    p.drawLine(QPointF(78, 284 + k * 5), QPointF(44, 280 + k * 9));
    p.drawLine(QPointF(122, 284 + k * 5), QPointF(156, 280 + k * 9));
  }
  p.setPen(QPen(QColor(200, 60, 60), 5));
  p.drawArc(QRectF(70, 280, 60, 34), 200 * 16, 140 * 16);  // a red collar
  p.setPen(QPen(QColor(180, 140, 40), 1));
  p.setBrush(QColor(250, 210, 70));
  p.drawEllipse(QPointF(100, 316), 5, 5);
  return OnKey(img);
}

// ---------------------------------------------------------------------------------------------
// Sounds: 22050 Hz, 16-bit mono PCM WAV.

constexpr int kRate = 22050;

// A mono buffer that effects add themselves into, so they can overlap freely. Times are in seconds
// from the start of the buffer, and whatever runs past its end is cut off. Gains matter only
// relative to one another, because Save scales the finished mix.
class Wave {
 public:
  // The length is fixed here: half a second makes 11025 samples, all silent.
  explicit Wave(double seconds) : samples_(size_t(seconds * kRate), 0.0) {}
  size_t Size() const { return samples_.size(); }
  // There is no range check, so loops that write samples directly must stay below Size().
  double& operator[](size_t i) { return samples_[i]; }

  // A struck bell: a few inharmonic partials dying away.
  void Bell(double at, double freq, double length, double gain) {
    // Each pair is a multiple of the base frequency and a loudness. The multiples are not whole
    // numbers, which gives the metallic sound.
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.25}, {8.9, 0.12}};
    // Stopping at Size() lets a note outlast the buffer, as the chime's last one does: it would
    // end at 4.1 seconds in a buffer of 3.2.
    for (size_t i = size_t(at * kRate); i < Size() && i < size_t((at + length) * kRate); ++i) {
      const double t = double(i) / kRate - at;
      double v = 0;
      for (auto& [ratio, amp] : partials)
        v += amp * std::sin(2 * kPi * freq * ratio * t) * std::exp(-t * (2.5 + ratio * 1.2));
      // Fades in over 2.5 milliseconds to avoid a click. The decay rate grows with the partial's
      // ratio, 3.7 for the base note against about 13.2 for the highest, so the sound mellows as
      // it rings.
      samples_[i] += gain * v * std::min(1.0, t * 400);
    }
  }
  // A plain sine, or with `square` a brighter tone that adds the third and fifth harmonics. The
  // three weights sum to 1.
  void Tone(double at, double freq, double length, double gain, bool square = false) {
    for (size_t i = size_t(at * kRate); i < Size() && i < size_t((at + length) * kRate); ++i) {
      const double t = double(i) / kRate - at;
      double s = std::sin(2 * kPi * freq * t);
      if (square)
        s = 0.6 * s + 0.25 * std::sin(6 * kPi * freq * t) + 0.15 * std::sin(10 * kPi * freq * t);
      // Rises over 5 milliseconds and falls over the last 33. A very short tone does not reach
      // full level: at 0.015 seconds the envelope peaks at 0.3.
      const double env = std::min(1.0, t * 200) * std::min(1.0, (length - t) * 30);
      samples_[i] += gain * s * env;
    }
  }
  // Noise through a one-pole low-pass, shaped by `envelope(t)`.
  void Noise(double at, double length, double cutoff, double gain, Random& rnd,
             const std::function<double(double)>& envelope) {
    // A lower cutoff brings this factor closer to 1: 300 Hz gives about 0.92, 4000 Hz about 0.32.
    // Strong smoothing also makes the noise quieter, so low rumbles need larger gains.
    const double a = std::exp(-2 * kPi * cutoff / kRate);
    double y = 0;
    for (size_t i = size_t(at * kRate); i < Size() && i < size_t((at + length) * kRate); ++i) {
      const double t = double(i) / kRate - at;
      // Every new sample is mixed into the previous output, so y has to live outside the loop. One
      // draw is taken per sample, and a changed length therefore alters later noises from the same
      // generator.
      y = (1 - a) * (rnd.Unit() * 2 - 1) + a * y;
      samples_[i] += gain * y * envelope(t);
    }
  }
  // Scales the mix, converts it to 16-bit samples and writes them behind a WAV header. The buffer
  // itself stays unchanged.
  void Save(const QString& name) const {
    // Starting just above zero avoids a division by zero for a silent buffer.
    double peak = 1e-9;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    // The loudest sample ends up at 0.8 of full scale, about 26214, however many effects were
    // added together.
    const double scale = 0.8 * 32767 / peak;
    QByteArray data;
    for (double s : samples_) {
      const int16_t v = int16_t(std::lround(std::clamp(s * scale, -32767.0, 32767.0)));
      // Samples are written low byte first by hand, as WAV requires, so the result does not depend
      // on the machine's byte order.
      data.append(char(v & 0xFF)), data.append(char((v >> 8) & 0xFF));
    }
    QByteArray wav;
    auto u32 = [&wav](uint32_t v) {
      for (int k = 0; k < 4; ++k) wav.append(char((v >> (8 * k)) & 0xFF));
    };
    auto u16 = [&wav](uint16_t v) { wav.append(char(v & 0xFF)), wav.append(char(v >> 8)); };
    // The first size counts everything after itself: the 36 remaining header bytes plus the data.
    // Half a second of sound has 22050 data bytes, which gives 22086.
    wav.append("RIFF"), u32(36 + uint32_t(data.size())), wav.append("WAVE");
    // Plain PCM with one channel. Byte rate and block size follow from two bytes per sample, so a
    // change to stereo or another depth has to touch all of these numbers.
    wav.append("fmt "), u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    wav.append("data"), u32(uint32_t(data.size())), wav.append(data);
    QFile file(g_root + QStringLiteral("/snd/") + name);
    // Comparing with the full size catches short writes as well as the -1 of a failed one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(wav) != wav.size())
      return Fail(QStringLiteral("cannot write snd/") + name);
    std::printf("snd/%s\n", qUtf8Printable(name));
  }

 private:
  std::vector<double> samples_;
};

void MakeSounds() {
  // The noises share this generator, so adding or lengthening one changes those in the sounds made
  // after it.
  Random rnd(4242);
  {  // the tower's chime: four notes and a long ring
    Wave w(3.2);
    const double notes[] = {659.3, 523.3, 587.3, 392.0};
    // Notes start half a second apart but ring for 2.6, so each sounds into the next.
    for (int i = 0; i < 4; ++i) w.Bell(i * 0.5, notes[i], 2.6, 1.0);
    w.Save(QStringLiteral("chime.wav"));
  }
  {  // the bakery's door bell
    Wave w(1.0);
    w.Bell(0.0, 1568, 0.9, 0.8), w.Bell(0.12, 1760, 0.8, 0.6), w.Bell(0.26, 1568, 0.7, 0.5);
    w.Save(QStringLiteral("bell.wav"));
  }
  {  // a wooden door creaking open and closing
    Wave w(1.2);
    // The creak fills the first 0.7 seconds of the buffer, and the thud of the door follows at
    // 0.85.
    for (size_t i = 0; i < size_t(0.7 * kRate); ++i) {
      const double t = double(i) / kRate;
      const double f = 180 + 90 * std::sin(t * 9) + 40 * t;
      const double phase = 2 * kPi * f * t;
      // Turns the phase into a sawtooth from -1 to 1, with one ramp for every full turn.
      const double saw = 2 * (phase / (2 * kPi) - std::floor(phase / (2 * kPi) + 0.5));
      // The half sine makes the creak swell from silence and return to it, and the faster factor
      // adds a rattle.
      w[i] += 0.25 * saw * std::sin(kPi * t / 0.7) * (0.6 + 0.4 * std::sin(t * 70));
    }
    w.Noise(0.85, 0.3, 300, 3.0, rnd, [](double t) { return std::exp(-t * 25); });
    w.Save(QStringLiteral("door.wav"));
  }
  {  // footsteps on cobbles
    Wave w(1.4);
    for (int k = 0; k < 5; ++k)
      w.Noise(0.05 + k * 0.26, 0.12, 900, 2.0, rnd, [](double t) { return std::exp(-t * 45); });
    w.Save(QStringLiteral("steps.wav"));
  }
  {  // wind over the square
    Wave w(2.5);
    // The half sine spans the whole buffer, so the wind starts and ends in silence, with a slower
    // wave on top for gusts.
    w.Noise(0, 2.5, 500, 3.0, rnd,
            [](double t) { return std::sin(kPi * t / 2.5) * (0.6 + 0.4 * std::sin(t * 3.1)); });
    w.Save(QStringLiteral("wind.wav"));
  }
  {  // clocks ticking in the workshop
    Wave w(1.6);
    for (int k = 0; k < 6; ++k) {
      // Pitches alternate between 2000 and 2400 Hz for tick and tock, and a burst of noise at the
      // same moment gives the knock.
      w.Tone(0.02 + k * 0.25, k % 2 ? 2400 : 2000, 0.015, 0.8);
      w.Noise(0.02 + k * 0.25, 0.03, 4000, 0.8, rnd, [](double t) { return std::exp(-t * 150); });
    }
    w.Save(QStringLiteral("tick.wav"));
  }
  {  // a page turned
    Wave w(0.5);
    w.Noise(0, 0.45, 2500, 2.0, rnd,
            [](double t) { return std::sin(kPi * t / 0.45) * std::exp(-t * 3); });
    w.Save(QStringLiteral("page.wav"));
  }
  {  // the cat
    Wave w(0.7);
    for (size_t i = 0; i < w.Size(); ++i) {
      const double t = double(i) / kRate;
      // f climbs from 520 to 900 at 0.3 seconds, is back at 520 by 0.6 and then stays there.
      const double f = 520 + 380 * std::sin(kPi * std::min(1.0, t / 0.6));
      // The envelope is back at zero by 0.65 seconds, so the end of the buffer stays silent.
      const double env = std::sin(kPi * std::min(1.0, t / 0.65));
      double v = 0;
      // Five harmonics that weaken with their number, except that the third is lifted from 0.33 to
      // about 0.56, which colours the voice.
      for (int h = 1; h <= 5; ++h) v += std::sin(2 * kPi * f * h * t) / (h * (h == 3 ? 0.6 : 1.0));
      w[i] += env * v;
    }
    w.Save(QStringLiteral("meow.wav"));
  }
  {  // sparkle: the clock comes back to life
    Wave w(1.4);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0};
    for (int i = 0; i < 6; ++i) w.Bell(i * 0.09, notes[i], 1.0, 0.5);
    w.Save(QStringLiteral("sparkle.wav"));
  }
  {  // a festival fanfare
    Wave w(1.6);
    const double notes[] = {523.3, 659.3, 784.0, 1046.5};
    // Three short notes lead to a long one that starts at 3 times 0.16, or 0.48 seconds. The two
    // tones below start at the same moment and turn it into a chord, so their times depend on this
    // spacing.
    for (int i = 0; i < 4; ++i) w.Tone(i * 0.16, notes[i], i == 3 ? 0.9 : 0.15, 0.5, true);
    w.Tone(0.48, 659.3, 0.9, 0.3, true), w.Tone(0.48, 784.0, 0.9, 0.3, true);
    w.Save(QStringLiteral("fanfare.wav"));
  }
  {  // a firework: a whistle up, then the burst
    Wave w(2.0);
    for (size_t i = 0; i < size_t(0.7 * kRate); ++i) {
      const double t = double(i) / kRate;
      // The squared term makes the pitch climb steadily: 800 Hz at the start, 800 plus 1800 times
      // 0.7, or 2060 Hz, at the end.
      w[i] += 0.15 * std::sin(2 * kPi * (800 * t + 900 * t * t)) * std::min(1.0, t * 20);
    }
    // The deep burst sets in exactly where the whistle stops; a crackle of higher noise joins it
    // 0.05 seconds later.
    w.Noise(0.7, 1.3, 250, 6.0, rnd, [](double t) { return std::exp(-t * 3.5); });
    w.Noise(0.75, 1.0, 3000, 0.6, rnd,
            [](double t) { return std::exp(-t * 4) * (0.5 + 0.5 * std::sin(t * 90)); });
    w.Save(QStringLiteral("firework.wav"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform when it is created.
  // Offscreen lets the tool run without a display, and a value set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before the argument check because it removes Qt's own options from argc and argv. The
  // fonts and painting used by Qt need it alive as well.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  g_root = QString::fromLocal8Bit(argv[1]);
  // mkpath also succeeds when the folder exists. Its result is not looked at: if the folder cannot
  // be made, the saves below report it.
  QDir().mkpath(g_root + QStringLiteral("/img"));
  QDir().mkpath(g_root + QStringLiteral("/snd"));

  // Backgrounds.
  Save(TownSquare(), QStringLiteral("back01"), Kind::Jpeg);
  Save(Bakery(), QStringLiteral("back02"), Kind::Jpeg);
  Save(Library(), QStringLiteral("back03"), Kind::Bmp);
  Save(Workshop(), QStringLiteral("back04"), Kind::Jpeg);
  Save(DuskStreet(), QStringLiteral("back05"), Kind::Jpeg);
  Save(NightHill(), QStringLiteral("back06"), Kind::Jpeg);
  Save(FestivalSquare(), QStringLiteral("back07"), Kind::Gif);
  // Event pictures: 01 and 04 alone, 02 and 03 over the background.
  Save(StoppedClock(), QStringLiteral("ibent01"), Kind::Jpeg);
  Save(Petals(), QStringLiteral("ibent02"), Kind::Gif);
  Save(PocketWatch(), QStringLiteral("ibent03"), Kind::Bmp);
  Save(Fireworks(), QStringLiteral("ibent04"), Kind::Jpeg);

  // The companions.
  Look rico;  // the baker's daughter, in red
  // The hair, dress, accent and eye colours have no defaults, so each figure sets all four before
  // it is drawn.
  rico.hair = QColor(196, 110, 60), rico.dress = QColor(214, 60, 64);
  rico.accent = QColor(250, 200, 80), rico.eyes = QColor(150, 80, 40);
  rico.style = Hair::Braid, rico.apron = true;
  Look serena;  // the librarian, in blue
  serena.hair = QColor(40, 44, 80), serena.dress = QColor(64, 100, 190);
  serena.accent = QColor(220, 230, 250), serena.eyes = QColor(60, 90, 170);
  serena.style = Hair::Long, serena.glasses = true, serena.book = true, serena.ribbon = true;
  Look johann;  // the old clockmaker, in green
  johann.hair = QColor(210, 210, 214), johann.dress = QColor(70, 130, 84);
  johann.accent = QColor(150, 110, 60), johann.eyes = QColor(90, 110, 70);
  johann.style = Hair::Bald, johann.beard = true, johann.vest = true;
  Look pino;  // the postman, in yellow
  pino.hair = QColor(120, 80, 50), pino.dress = QColor(236, 190, 60);
  pino.accent = QColor(70, 90, 160), pino.eyes = QColor(100, 70, 40);
  pino.style = Hair::Short, pino.cap = true, pino.bag = true;

  const std::pair<const char*, Face> rico_faces[] = {{"ed01", Face::Normal},
                                                     {"ed02", Face::Smile},
                                                     {"ed03", Face::Surprised},
                                                     {"ed04", Face::Sad}};
  // The same Look is drawn once per expression, so the pictures of one person differ only in the
  // face.
  for (auto& [name, face] : rico_faces)
    Save(Character(rico, face), QString::fromLatin1(name), Kind::Gif);
  const std::pair<const char*, Face> serena_faces[] = {
      {"oa00", Face::Normal}, {"oa01", Face::Smile}, {"oa02", Face::Blush}, {"oa03", Face::Sad}};
  for (auto& [name, face] : serena_faces)
    Save(Character(serena, face), QString::fromLatin1(name), Kind::Gif);
  const std::pair<const char*, Face> johann_faces[] = {
      {"ob00", Face::Normal}, {"ob01", Face::Laugh}, {"ob02", Face::Think}};
  for (auto& [name, face] : johann_faces)
    Save(Character(johann, face), QString::fromLatin1(name), Kind::Gif);
  Save(Cat(Face::Normal), QStringLiteral("oc00"), Kind::Gif);
  Save(Cat(Face::Sleepy), QStringLiteral("oc01"), Kind::Gif);
  Save(Character(pino, Face::Normal), QStringLiteral("od00"), Kind::Bmp);
  Save(Character(pino, Face::Laugh), QStringLiteral("od01"), Kind::Bmp);
  // Festival clothes for the last night.
  Look rico_festival = rico;
  // Starts from a copy, so hair, eyes and braids stay the same. The apron goes because it would
  // cover the sash, and the new accent also colours sash, collar and braid ties.
  rico_festival.apron = false, rico_festival.festival = true,
  rico_festival.dress = QColor(230, 80, 90);
  rico_festival.accent = QColor(255, 230, 120);
  Save(Character(rico_festival, Face::Laugh), QStringLiteral("oe01"), Kind::Bmp);
  Look serena_festival = serena;
  // Without the book her hands move to the ends of the sleeves; glasses and ribbon are kept from
  // the copy.
  serena_festival.book = false, serena_festival.festival = true;
  serena_festival.dress = QColor(80, 120, 210), serena_festival.accent = QColor(250, 250, 255);
  Save(Character(serena_festival, Face::Smile), QStringLiteral("oe02"), Kind::Bmp);
  Look johann_festival = johann;
  // The vest stays and takes the new accent. Festival together with the bald style selects the
  // feathered hat.
  johann_festival.festival = true, johann_festival.accent = QColor(200, 80, 70);
  Save(Character(johann_festival, Face::Laugh), QStringLiteral("rf00"), Kind::Gif);

  MakeSounds();
  // Failed saves do not stop the run, so this is where they show: 1 if at least one failed, 0
  // otherwise, while 2 is used for wrong arguments.
  return g_failures == 0 ? 0 : 1;
}
