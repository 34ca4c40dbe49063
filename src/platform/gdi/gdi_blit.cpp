#include "platform/gdi/gdi.h"

#include "platform/gdi/gdi_objects.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kw::gdi {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRgbBits = 0x00FFFFFFu;

// One axis of a transfer: which destination line takes which source line. An extent runs right
// (down) from its origin when positive and left (up) when negative, so a negative extent of n
// covers origin - n + 1 to origin; the source line of step k is the origin plus k * |source| /
// |destination| in the source's own direction.
struct AxisMap {
  std::vector<int> dest;
  std::vector<int> src;
};

AxisMap MapAxis(int origin, int extent, int dest_size, int src_origin, int src_extent,
                int src_size) {
  AxisMap map;
  const long long n = std::llabs(static_cast<long long>(extent));
  const long long m = std::llabs(static_cast<long long>(src_extent));
  // Only the steps whose destination line lies inside the destination are walked, so a transfer
  // costs what it writes however far its rectangle reaches beyond the bitmap.
  long long first = 0;
  long long last = n;  // one past
  if (extent > 0) {
    first = std::max(first, -static_cast<long long>(origin));
    last = std::min(last, static_cast<long long>(dest_size) - origin);
  } else {
    first = std::max(first, static_cast<long long>(origin) - dest_size + 1);
    last = std::min(last, static_cast<long long>(origin) + 1);
  }
  if (first >= last) return map;
  map.dest.reserve(static_cast<size_t>(last - first));
  map.src.reserve(static_cast<size_t>(last - first));
  for (long long k = first; k < last; ++k) {
    const long long d = extent > 0 ? origin + k : origin - k;
    const long long step = k * m / n;
    const long long s = src_extent > 0 ? src_origin + step : src_origin - step;
    if (d < 0 || d >= dest_size || s < 0 || s >= src_size) continue;
    map.dest.push_back(static_cast<int>(d));
    map.src.push_back(static_cast<int>(s));
  }
  return map;
}

// Where each of `wanted` stands in the ascending list `kept`, -1 where it is not kept.
std::vector<int> IndexIn(const std::vector<int>& kept, const std::vector<int>& wanted) {
  std::vector<int> index(wanted.size(), -1);
  for (size_t i = 0; i < wanted.size(); ++i) {
    const auto it = std::lower_bound(kept.begin(), kept.end(), wanted[i]);
    if (it != kept.end() && *it == wanted[i]) index[i] = static_cast<int>(it - kept.begin());
  }
  return index;
}

// The pixels of a bitmap kept in part at the crossings of `cols` and `rows`: pixel (i, j) is the
// bitmap's pixel (cols[i], rows[j]), black where the bitmap keeps none.
QImage Gather(const BitmapObject& from, const std::vector<int>& cols,
              const std::vector<int>& rows) {
  QImage out(static_cast<int>(cols.size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
  if (out.isNull()) throw std::bad_alloc();
  out.fill(qRgb(0, 0, 0));
  for (const BitmapObject::Kept& part : from.kept) {
    const std::vector<int> at_col = IndexIn(part.columns, cols);
    const std::vector<int> at_row = IndexIn(part.rows, rows);
    const int* at = at_col.data();
    const size_t n = cols.size();
    for (size_t j = 0; j < rows.size(); ++j) {
      if (at_row[j] < 0) continue;
      const auto* s = reinterpret_cast<const uint32_t*>(part.pixels.constScanLine(at_row[j]));
      auto* d = reinterpret_cast<uint32_t*>(out.scanLine(static_cast<int>(j)));
      for (size_t i = 0; i < n; ++i)
        if (at[i] >= 0) d[i] = s[at[i]];
    }
  }
  return out;
}

// 0, 1, 2, ...: the lines of a gathered source, read in the order they were gathered.
std::vector<int> Counting(size_t n) {
  std::vector<int> lines(n);
  for (size_t i = 0; i < n; ++i) lines[i] = static_cast<int>(i);
  return lines;
}

struct CopyOp {
  template <typename T>
  T operator()(T, T src) const {
    return src;
  }
};
struct AndOp {
  template <typename T>
  T operator()(T dest, T src) const {
    return dest & src;
  }
};
struct OrOp {
  template <typename T>
  T operator()(T dest, T src) const {
    return dest | src;
  }
};

// Calls `body` with the operation of `rop`, so the pixel loops are made once per operation.
template <typename F>
void WithRop(uint32_t rop, F&& body) {
  switch (rop) {
    case SRCAND:
      body(AndOp{});
      break;
    case SRCPAINT:
      body(OrOp{});
      break;
    default:
      body(CopyOp{});
      break;
  }
}

// Calls `pixel(dest column, source column)` along one row; columns that run one to one are
// walked directly.
template <typename F>
void ForColumns(const AxisMap& cols, bool direct, F&& pixel) {
  const size_t n = cols.dest.size();
  if (direct) {
    const size_t d0 = cols.dest.front();
    const size_t s0 = cols.src.front();
    for (size_t c = 0; c < n; ++c) pixel(d0 + c, s0 + c);
  } else {
    for (size_t c = 0; c < n; ++c) pixel(cols.dest[c], cols.src[c]);
  }
}

// Copies colour rows whose columns run one to one, without stretch, mirror or conversion.
void CopyRows(QImage& to, const QImage& from, const AxisMap& cols, const AxisMap& rows) {
  const size_t bytes = cols.dest.size() * 4;
  for (size_t r = 0; r < rows.dest.size(); ++r) {
    auto* d = reinterpret_cast<uint32_t*>(to.scanLine(rows.dest[r])) + cols.dest.front();
    const auto* s =
        reinterpret_cast<const uint32_t*>(from.constScanLine(rows.src[r])) + cols.src.front();
    std::memcpy(d, s, bytes);
  }
}

// The pixel loops of a transfer, once its lines are mapped.
void TransferLines(BitmapObject& to, COLORREF to_bk, COLORREF to_text, BitmapObject& from,
                   COLORREF from_bk, const AxisMap& cols, const AxisMap& rows, bool direct,
                   uint32_t rop);

// The transfer of all raster calls: from a source bitmap (whose context's background colour
// decides the colour-to-monochrome conversion) into a destination bitmap (whose context's colours
// decide the monochrome-to-colour conversion).
void Transfer(BitmapObject& to, COLORREF to_bk, COLORREF to_text, int x, int y, int cx, int cy,
              BitmapObject& from, COLORREF from_bk, int x1, int y1, int cx1, int cy1,
              uint32_t rop) {
  if (cx == 0 || cy == 0 || cx1 == 0 || cy1 == 0) return;
  if (to.partial) return;  // a picture kept in part is only ever read
  const AxisMap cols = MapAxis(x, cx, to.Width(), x1, cx1, from.Width());
  const AxisMap rows = MapAxis(y, cy, to.Height(), y1, cy1, from.Height());
  if (cols.dest.empty() || rows.dest.empty()) return;
  const bool direct = cx > 0 && cx1 == cx;
  if (!from.partial) {
    TransferLines(to, to_bk, to_text, from, from_bk, cols, rows, direct, rop);
    return;
  }
  // A bitmap kept in part gives the pixels this transfer reads as a bitmap of their own, which
  // is then read line for line.
  QImage pixels = Gather(from, cols.src, rows.src);
  BitmapObject gathered(pixels);
  TransferLines(to, to_bk, to_text, gathered, from_bk, {cols.dest, Counting(cols.src.size())},
                {rows.dest, Counting(rows.src.size())}, direct, rop);
}

void TransferLines(BitmapObject& to, COLORREF to_bk, COLORREF to_text, BitmapObject& from,
                   COLORREF from_bk, const AxisMap& cols, const AxisMap& rows, bool direct,
                   uint32_t rop) {
  if (!to.Mono() && !from.Mono()) {
    QImage& dst = to.Colour();
    const QImage& src = from.Colour();
    if (rop == SRCCOPY && direct && &dst != &src) {
      CopyRows(dst, src, cols, rows);
      return;
    }
    // Source and destination may be one bitmap: read the source rows before writing.
    const QImage source = &dst == &src ? src.copy() : src;
    WithRop(rop, [&](auto op) {
      for (size_t r = 0; r < rows.dest.size(); ++r) {
        auto* d = reinterpret_cast<uint32_t*>(dst.scanLine(rows.dest[r]));
        const auto* s = reinterpret_cast<const uint32_t*>(source.constScanLine(rows.src[r]));
        ForColumns(cols, direct, [&](size_t dc, size_t sc) { d[dc] = op(d[dc], s[sc]) | kOpaque; });
      }
    });
    return;
  }

  if (to.Mono() && !from.Mono()) {
    const QImage& src = from.Colour();
    const uint32_t key = ToQRgb(from_bk) & kRgbBits;
    const int w = to.Width();
    WithRop(rop, [&](auto op) {
      for (size_t r = 0; r < rows.dest.size(); ++r) {
        uint8_t* d = to.mono.data() + static_cast<size_t>(rows.dest[r]) * w;
        const auto* s = reinterpret_cast<const uint32_t*>(src.constScanLine(rows.src[r]));
        ForColumns(cols, direct, [&](size_t dc, size_t sc) {
          d[dc] = op(d[dc], static_cast<uint8_t>((s[sc] & kRgbBits) == key ? 1 : 0));
        });
      }
    });
    return;
  }

  if (!to.Mono() && from.Mono()) {
    QImage& dst = to.Colour();
    const uint32_t one = ToQRgb(to_bk) & kRgbBits;
    const uint32_t zero = ToQRgb(to_text) & kRgbBits;
    const int w = from.Width();
    WithRop(rop, [&](auto op) {
      for (size_t r = 0; r < rows.dest.size(); ++r) {
        auto* d = reinterpret_cast<uint32_t*>(dst.scanLine(rows.dest[r]));
        const uint8_t* s = from.mono.data() + static_cast<size_t>(rows.src[r]) * w;
        ForColumns(cols, direct,
                   [&](size_t dc, size_t sc) { d[dc] = op(d[dc], s[sc] ? one : zero) | kOpaque; });
      }
    });
    return;
  }

  const std::vector<uint8_t> source = from.mono;
  const int tw = to.Width();
  const int fw = from.Width();
  WithRop(rop, [&](auto op) {
    for (size_t r = 0; r < rows.dest.size(); ++r) {
      uint8_t* d = to.mono.data() + static_cast<size_t>(rows.dest[r]) * tw;
      const uint8_t* s = source.data() + static_cast<size_t>(rows.src[r]) * fw;
      ForColumns(cols, direct, [&](size_t dc, size_t sc) { d[dc] = op(d[dc], s[sc]); });
    }
  });
}

bool KnownRop(uint32_t rop) {
  return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT;
}

void DrawIcon(BitmapObject& to, int x, int y, const QImage& image) {
  QPainter painter(&to.Colour());
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(x, y, image);
}

}  // namespace

BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                uint32_t rop) {
  if (!dest || !src || !KnownRop(rop)) return 0;
  Transfer(*dest->bitmap, dest->bk, dest->text, x, y, cx, cy, *src->bitmap, src->bk, x1, y1, cx1,
           cy1, rop);
  return 1;
}

BOOL KeyedStretchBlt(HDC dest, int x, int y, int w, int h, int to_x, int to_y, int to_cx, int to_cy,
                     HDC src, COLORREF key) {
  if (!dest || !src || w <= 0 || h <= 0) return 0;
  BitmapObject& to = *dest->bitmap;
  BitmapObject& from = *src->bitmap;
  if (to.Mono() || from.Mono() || to.partial || &to == &from) return 0;
  QImage& dst = to.Colour();
  if (x < 0 || y < 0 || x > dst.width() - w || y > dst.height() - h) return 0;

  // The stretch into the scratch bitmap, as Transfer walks it: for each scratch column and row,
  // the source's, or -1 where the stretch writes nothing there.
  const bool stretched = to_cx != 0 && to_cy != 0 && from.Width() != 0 && from.Height() != 0;
  const AxisMap cols =
      stretched ? MapAxis(to_x, to_cx, w, 0, from.Width(), from.Width()) : AxisMap{};
  const AxisMap rows =
      stretched ? MapAxis(to_y, to_cy, h, 0, from.Height(), from.Height()) : AxisMap{};
  // A bitmap kept in part gives the pixels read as a bitmap of their own, read by index.
  QImage gathered;
  if (from.partial && !cols.dest.empty() && !rows.dest.empty())
    gathered = Gather(from, cols.src, rows.src);
  const QImage& source = from.partial ? gathered : from.Colour();
  std::vector<int> col_of(static_cast<size_t>(w), -1), row_of(static_cast<size_t>(h), -1);
  for (size_t i = 0; i < cols.dest.size(); ++i)
    col_of[static_cast<size_t>(cols.dest[i])] = from.partial ? static_cast<int>(i) : cols.src[i];
  for (size_t i = 0; i < rows.dest.size(); ++i)
    row_of[static_cast<size_t>(rows.dest[i])] = from.partial ? static_cast<int>(i) : rows.src[i];

  const uint32_t transparent = ToQRgb(key) & kRgbBits;
  for (int j = 0; j < h; ++j) {
    auto* d = reinterpret_cast<uint32_t*>(dst.scanLine(y + j)) + x;
    const int row = row_of[static_cast<size_t>(j)];
    const auto* s =
        row < 0 ? nullptr : reinterpret_cast<const uint32_t*>(source.constScanLine(row));
    for (int i = 0; i < w; ++i) {
      const int col = col_of[static_cast<size_t>(i)];
      // The scratch bitmap starts black.
      const uint32_t pixel = s && col >= 0 ? s[col] | kOpaque : kOpaque;
      d[i] = (pixel & kRgbBits) == transparent ? d[i] | kOpaque : pixel;
    }
  }
  return 1;
}

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, uint32_t rop) {
  return StretchBlt(dest, x, y, cx, cy, src, x1, y1, cx, cy, rop);
}

BOOL DrawStateA(HDC hdc, HBRUSH /*brush*/, DRAWSTATEPROC /*callback*/, HGDIOBJ data,
                uintptr_t /*wdata*/, int x, int y, int cx, int cy, unsigned flags) {
  if (!hdc || !data) return 0;
  switch (flags & 0x000F) {
    case DST_BITMAP: {
      auto* bitmap = dynamic_cast<BitmapObject*>(data);
      // The bitmap is drawn through a context of its own, which it cannot join while selected.
      if (!bitmap || (bitmap->selected_in && !bitmap->stock)) return 0;
      const int w = cx ? cx : bitmap->Width();
      const int h = cy ? cy : bitmap->Height();
      Transfer(*hdc->bitmap, hdc->bk, hdc->text, x, y, w, h, *bitmap, RGB(255, 255, 255), 0, 0, w,
               h, SRCCOPY);
      return 1;
    }
    case DST_ICON: {
      auto* icon = dynamic_cast<IconObject*>(data);
      if (!icon || hdc->bitmap->Mono() || hdc->bitmap->partial) return 0;
      const QImage& image = icon->images.front();
      if (cx && cy && QSize(cx, cy) != image.size())
        DrawIcon(*hdc->bitmap, x, y, image.scaled(cx, cy));
      else
        DrawIcon(*hdc->bitmap, x, y, image);
      return 1;
    }
    default:
      return 0;
  }
}

std::vector<int> StretchSourceLines(int origin, int extent, int dest_size, int src_origin,
                                    int src_extent, int src_size) {
  if (extent == 0 || src_extent == 0) return {};
  std::vector<int> lines = MapAxis(origin, extent, dest_size, src_origin, src_extent, src_size).src;
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

long long IconFitDistance(QSize size, int cx, int cy) {
  return std::llabs(static_cast<long long>(size.width()) - (cx ? cx : size.width())) +
         std::llabs(static_cast<long long>(size.height()) - (cy ? cy : size.height()));
}

HGDIOBJ CopyImage(HGDIOBJ image, unsigned type, int cx, int cy, unsigned flags) {
  auto* icon = dynamic_cast<IconObject*>(image);
  if (type != IMAGE_ICON || !icon) return nullptr;
  // From the icon file's images the one nearest the asked size, else the icon's own image.
  const QImage* best = &icon->images.front();
  if (flags & LR_COPYFROMRESOURCE) {
    long long best_distance = -1;
    for (const QImage& candidate : icon->images) {
      const long long distance = IconFitDistance(candidate.size(), cx, cy);
      if (best_distance < 0 || distance < best_distance) {
        best = &candidate;
        best_distance = distance;
      }
    }
  }
  const QSize size(cx > 0 ? cx : best->width(), cy > 0 ? cy : best->height());
  return CreateIconFromImages({size == best->size() ? *best : best->scaled(size)});
}

BOOL DestroyIcon(HGDIOBJ handle) {
  auto* icon = dynamic_cast<IconObject*>(handle);
  if (!icon) return 0;
  delete icon;
  return 1;
}

}  // namespace kw::gdi
