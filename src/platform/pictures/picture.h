#pragma once

#include "platform/files/data_paths.h"
#include "platform/gdi/gdi.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kw {

class Surface;

// What the picture loader gives: a bitmap (from bitmap, JPEG and GIF files) or an icon, owning
// its window-system object for as long as it lives. A default picture is of kind none.
class PictureObject {
 public:
  static constexpr int16_t kNone = 0;
  static constexpr int16_t kBitmap = 1;
  static constexpr int16_t kIcon = 3;

  PictureObject() = default;
  static std::shared_ptr<PictureObject> FromImage(const QImage& image);
  // A bitmap of the image's size that keeps only the pixels of `grids`, or the whole image when
  // they cover as much of it.
  static std::shared_ptr<PictureObject> FromImagePart(const QImage& image,
                                                      std::vector<gdi::PixelGrid> grids);
  static std::shared_ptr<PictureObject> FromIcon(std::vector<QImage> images);
  ~PictureObject();
  PictureObject(const PictureObject&) = delete;
  PictureObject& operator=(const PictureObject&) = delete;

  int16_t Type() const { return type_; }
  // The HBITMAP of a bitmap, the HICON of an icon, null for none.
  gdi::HGDIOBJ Handle() const { return handle_; }

 private:
  int16_t type_ = kNone;
  gdi::HGDIOBJ handle_ = nullptr;
};

// What can ever be drawn of a picture: the loader keeps no more of it than that, so a picture
// whose file declares a size far beyond anything it is drawn onto costs only what it shows. A
// bitmap picture keeps its own size all the same, as drawing at its own size needs.
struct PictureReach {
  // Of a bitmap picture of the given own size, the pixels that can be drawn; none when null.
  std::function<std::vector<gdi::PixelGrid>(QSize)> bitmap_pixels;
  // The sizes an icon picture is stretched to; its own image is always kept.
  std::vector<QSize> icon_sizes;
};

// Reads a picture file, its format told by its content; null when it is no readable picture.
// Without `reach` the whole picture is kept. Decoding is bounded by Qt's allocation limit for
// one image (QImageReader::allocationLimit): a picture beyond it is no readable picture.
std::shared_ptr<PictureObject> ReadPicture(const NativePath& path,
                                           const PictureReach* reach = nullptr);

// Loads `name` of the data folder `folder` (as "img", "back07"). A missing file ends the program
// with "file not found", one that is no readable picture with "invalid picture", both naming it.
std::shared_ptr<PictureObject> LoadPicture(const DataFolder& data, const QString& folder,
                                           const QString& name,
                                           const PictureReach* reach = nullptr);
// Loads the picture into the surface (Surface::SetPicture), keeping of it what the surface shows
// and what `drawn` can draw of it elsewhere.
void LoadPictureInto(Surface& surface, const DataFolder& data, const QString& folder,
                     const QString& name, const PictureReach& drawn = {});

// The pixels of a bitmap picture of size `own` that a surface of size `surface` shows of it.
gdi::PixelGrid SurfaceReach(QSize surface, QSize own);

// Draws a picture at its own size at the surface's top-left corner: a bitmap as it is, an icon
// with its own transparency, nothing for none.
void DrawPicture(Surface& surface, const PictureObject& picture);

}  // namespace kw
