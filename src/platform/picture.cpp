/*
 * Reads picture files into bitmap or icon handles, trimmed to the pixels and icon sizes that a
 * caller says will be drawn. LoadPicture finds the file and turns failures into raised errors;
 * ReadPicture decodes it and takes the icon or the bitmap path. The PictureObject made at the end
 * owns its handle and releases it when destroyed. A PictureReach says what is needed, and a null
 * one keeps the whole picture. LoadPictureInto adds what the surface itself shows to the caller's
 * reach, and DrawPicture paints a finished picture.
 */
#include "platform/picture.h"

#include "platform/gdi_objects.h"
#include "platform/png_chunks.h"
#include "platform/runtime_error.h"
#include "platform/surface.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace kw {

std::shared_ptr<PictureObject> PictureObject::FromImage(const QImage& image) {
  auto picture = std::make_shared<PictureObject>();
  picture->type_ = kBitmap;
  picture->handle_ = gdi::CreateBitmapFromImage(image);
  return picture;
}

// Keeps the pixels where a column and a row of the same grid cross. Lines outside the image go
// first, then grids left empty or lying within another; if the rest adds up to the whole image, a
// full bitmap is made instead. Columns and rows must be in ascending order, as std::includes
// needs.
std::shared_ptr<PictureObject> PictureObject::FromImagePart(const QImage& image,
                                                            std::vector<gdi::PixelGrid> grids) {
  const auto outside = [](int size) {
    return [size](int line) { return line < 0 || line >= size; };
  };
  for (gdi::PixelGrid& grid : grids) {
    std::erase_if(grid.columns, outside(image.width()));
    std::erase_if(grid.rows, outside(image.height()));
  }
  std::erase_if(grids, [](const gdi::PixelGrid& g) { return g.columns.empty() || g.rows.empty(); });
  // A grid inside another keeps nothing more.
  const auto inside = [](const gdi::PixelGrid& a, const gdi::PixelGrid& b) {
    return std::includes(b.columns.begin(), b.columns.end(), a.columns.begin(), a.columns.end()) &&
           std::includes(b.rows.begin(), b.rows.end(), a.rows.begin(), a.rows.end());
  };
  for (size_t i = 0; i < grids.size();) {
    bool covered = false;
    // Equal grids lie inside each other, so `j < i` lets just the later one go: of equal grids 0
    // and 1, 0 stays and 1 is covered. Without it both would be dropped.
    for (size_t j = 0; j < grids.size() && !covered; ++j)
      covered = j != i && inside(grids[i], grids[j]) && (!inside(grids[j], grids[i]) || j < i);
    // After an erase the next grid has moved into slot `i`, so the index must not advance.
    if (covered)
      grids.erase(grids.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  // Pixels shared by two grids count twice, so the sum may reach the image's size early: two grids
  // of 100 by 60 in an image of 100 by 100 give 12000 against 10000, and the whole image is kept.
  long long kept = 0;
  for (const gdi::PixelGrid& grid : grids)
    kept += static_cast<long long>(grid.columns.size()) * static_cast<long long>(grid.rows.size());
  if (kept >= static_cast<long long>(image.width()) * image.height()) return FromImage(image);

  auto picture = std::make_shared<PictureObject>();
  picture->type_ = kBitmap;
  picture->handle_ = gdi::CreateBitmapFromImagePart(image, grids);
  return picture;
}

std::shared_ptr<PictureObject> PictureObject::FromIcon(std::vector<QImage> images) {
  auto picture = std::make_shared<PictureObject>();
  picture->type_ = kIcon;
  picture->handle_ = gdi::CreateIconFromImages(std::move(images));
  return picture;
}

// The type decides which call releases the handle, so it must be set together with it; an object
// with neither type releases nothing.
PictureObject::~PictureObject() {
  if (type_ == kBitmap) gdi::DeleteObject(handle_);
  if (type_ == kIcon) gdi::DestroyIcon(handle_);
}

gdi::PixelGrid SurfaceReach(QSize surface, QSize own) {
  // Surface::SetPicture draws the picture at its own size at the top-left corner.
  return {
      gdi::StretchSourceLines(0, own.width(), surface.width(), 0, own.width(), own.width()),
      gdi::StretchSourceLines(0, own.height(), surface.height(), 0, own.height(), own.height())};
}

namespace {

// The images of an icon file worth keeping, given one by one in the file's order: the first,
// which is drawn at its own size, and for each size the icon is stretched to, the image that
// CopyImage copies then (the first nearest). Of an icon file with many images no more than these
// are ever held.
class IconImages {
 public:
  // The pointer is stored, not a copy, so the reach must outlive this object. Null means that
  // every image is wanted.
  explicit IconImages(const PictureReach* reach)
      : reach_(reach), best_(reach ? reach->icon_sizes.size() : 0) {}

  void Add(QImage image) {
    // Images that are passed over count too, so the index is the place in the file.
    const int index = count_++;
    bool wanted = !reach_ || index == 0;
    for (size_t s = 0; s < best_.size(); ++s) {
      const QSize size = reach_->icon_sizes[s];
      const long long distance = gdi::IconFitDistance(image.size(), size.width(), size.height());
      // Only a smaller distance replaces the best, so of equally near images the earlier one
      // stays, as in CopyImage.
      if (best_[s].index < 0 || distance < best_[s].distance) {
        best_[s] = {distance, index};
        wanted = true;
      }
    }
    if (!wanted) return;
    kept_.push_back({index, std::move(image)});
    // A new best can leave an older image without a size. With one size and distances of 40, 10,
    // 20 and 0, images 0 and 1 are kept, 2 is passed over, and 3 pushes out 1. Without a reach
    // there are no bests, and this step would drop all but the first image.
    if (reach_)
      std::erase_if(kept_, [this](const Kept& k) {
        return k.index != 0 && std::none_of(best_.begin(), best_.end(),
                                            [&](const Best& b) { return b.index == k.index; });
      });
  }

  // The order of the file is kept, so the first image stays in front, where DrawStateA takes it.
  // The images are moved out, so call this once, after the last Add.
  std::vector<QImage> Take() {
    std::vector<QImage> images;
    for (Kept& k : kept_) images.push_back(std::move(k.image));
    return images;
  }

 private:
  struct Best {
    long long distance = -1;
    int index = -1;
  };
  struct Kept {
    int index;
    QImage image;
  };
  const PictureReach* reach_;
  std::vector<Best> best_;
  std::vector<Kept> kept_;
  int count_ = 0;
};

}  // namespace

// Returns null if the file cannot be opened, its PNG data is unreadable or no image can be
// decoded.
std::shared_ptr<PictureObject> ReadPicture(const NativePath& path, const PictureReach* reach) {
  const auto file = OpenForReading(path);
  if (!file) return nullptr;
  const PngChunks png = KeepPngChunks(*file);
  if (png.kind == PngChunks::kUnreadable) return nullptr;
  // Declared before the reader, which holds a pointer to it and so has to be destroyed first.
  QBuffer kept_png;
  kept_png.setData(png.kept);
  if (png.kind == PngChunks::kKept) kept_png.open(QIODevice::ReadOnly);
  QImageReader reader(png.kind == PngChunks::kKept ? static_cast<QIODevice*>(&kept_png)
                                                   : file.get());
  // The content decides the format, whatever the file's extension says.
  reader.setDecideFormatFromContent(true);
  if (reader.format() == "ico" || reader.format() == "cur") {
    IconImages images(reach);
    // A reported count of 0 still gets one try at reading. If a later image fails, the icon is
    // made from those read before it.
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
      if (i > 0 && !reader.jumpToNextImage()) break;
      QImage image = reader.read();
      if (image.isNull()) break;
      images.Add(std::move(image));
    }
    std::vector<QImage> kept = images.Take();
    if (kept.empty()) return nullptr;
    return PictureObject::FromIcon(std::move(kept));
  }
  // The whole picture is decoded once (Qt's readers of GIF and BMP have no way to decode a part
  // of it), and only the part that can be drawn outlives this call.
  const QImage image = reader.read();
  if (image.isNull()) return nullptr;
  if (!reach) return PictureObject::FromImage(image);
  // A reach without `bitmap_pixels` passes no grids, which asks for no pixel of the bitmap.
  return PictureObject::FromImagePart(image, reach->bitmap_pixels
                                                 ? reach->bitmap_pixels(image.size())
                                                 : std::vector<gdi::PixelGrid>{});
}

std::shared_ptr<PictureObject> LoadPicture(const DataFolder& data, const QString& folder,
                                           const QString& name, const PictureReach* reach) {
  const auto path = data.Find(folder, name);
  // The lines after each RaiseError rely on it not returning: the path is dereferenced and the
  // picture handed out unchecked.
  if (!path) RaiseError(ErrorKind::FileNotFound, DataFolder::Display(folder, name));
  auto picture = ReadPicture(*path, reach);
  if (!picture) RaiseError(ErrorKind::InvalidPicture, DataFolder::Display(folder, name));
  return picture;
}

void LoadPictureInto(Surface& surface, const DataFolder& data, const QString& folder,
                     const QString& name, const PictureReach& drawn) {
  const QSize area(surface.Width(), surface.Height());
  // The lambda holds `area` and `drawn` by reference, which works because it is called while
  // LoadPicture runs and the reach is not kept afterwards.
  const PictureReach reach{[&](QSize own) {
                             std::vector<gdi::PixelGrid> grids{SurfaceReach(area, own)};
                             if (drawn.bitmap_pixels)
                               for (gdi::PixelGrid& grid : drawn.bitmap_pixels(own))
                                 grids.push_back(std::move(grid));
                             return grids;
                           },
                           drawn.icon_sizes};
  // A missing or undecodable file raises before SetPicture is reached, so the surface's picture is
  // not touched then.
  surface.SetPicture(LoadPicture(data, folder, name, &reach));
}

// A width and height of 0 make DrawStateA use the picture's own size, for an icon that of its
// first image. A picture of neither type draws nothing.
void DrawPicture(Surface& surface, const PictureObject& picture) {
  switch (picture.Type()) {
    case PictureObject::kBitmap:
      gdi::DrawStateA(surface.hDC(), nullptr, nullptr, picture.Handle(), 0, 0, 0, 0, 0,
                      gdi::DST_BITMAP);
      break;
    case PictureObject::kIcon:
      gdi::DrawStateA(surface.hDC(), nullptr, nullptr, picture.Handle(), 0, 0, 0, 0, 0,
                      gdi::DST_ICON);
      break;
    default:
      break;
  }
}

}  // namespace kw
