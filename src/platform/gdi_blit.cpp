#include "platform/gdi.h"

#include "platform/gdi_objects.h"

#include <QPainter>

#include <cstdlib>
#include <cstring>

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
  const int n = std::abs(extent);
  const int m = std::abs(src_extent);
  map.dest.reserve(n);
  map.src.reserve(n);
  for (int k = 0; k < n; ++k) {
    const int d = extent > 0 ? origin + k : origin - k;
    const int step = static_cast<int>(static_cast<long long>(k) * m / n);
    const int s = src_extent > 0 ? src_origin + step : src_origin - step;
    if (d < 0 || d >= dest_size || s < 0 || s >= src_size) continue;
    map.dest.push_back(d);
    map.src.push_back(s);
  }
  return map;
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

// The transfer of all raster calls: from a source bitmap (whose context's background colour
// decides the colour-to-monochrome conversion) into a destination bitmap (whose context's colours
// decide the monochrome-to-colour conversion).
void Transfer(BitmapObject& to, COLORREF to_bk, COLORREF to_text, int x, int y, int cx, int cy,
              BitmapObject& from, COLORREF from_bk, int x1, int y1, int cx1, int cy1,
              uint32_t rop) {
  if (cx == 0 || cy == 0 || cx1 == 0 || cy1 == 0) return;
  const AxisMap cols = MapAxis(x, cx, to.Width(), x1, cx1, from.Width());
  const AxisMap rows = MapAxis(y, cy, to.Height(), y1, cy1, from.Height());
  if (cols.dest.empty() || rows.dest.empty()) return;
  const bool direct = cx > 0 && cx1 == cx;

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
      if (!icon || hdc->bitmap->Mono()) return 0;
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

HGDIOBJ CopyImage(HGDIOBJ image, unsigned type, int cx, int cy, unsigned flags) {
  auto* icon = dynamic_cast<IconObject*>(image);
  if (type != IMAGE_ICON || !icon) return nullptr;
  // From the icon file's images the one nearest the asked size, else the icon's own image.
  const QImage* best = &icon->images.front();
  if (flags & LR_COPYFROMRESOURCE) {
    long long best_distance = -1;
    for (const QImage& candidate : icon->images) {
      const long long distance = std::llabs(candidate.width() - (cx ? cx : candidate.width())) +
                                 std::llabs(candidate.height() - (cy ? cy : candidate.height()));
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
