#pragma once

#include "platform/data_paths.h"
#include "platform/gdi.h"

#include <QString>

#include <memory>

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

// Reads a picture file, its format told by its content; null when it is no readable picture.
std::shared_ptr<PictureObject> ReadPicture(const NativePath& path);

// Loads `name` of the data folder `folder` (as "img", "back07"). A missing file ends the program
// with "file not found", one that is no readable picture with "invalid picture", both naming it.
std::shared_ptr<PictureObject> LoadPicture(const DataFolder& data, const QString& folder,
                                           const QString& name);
// Loads the picture into the surface (Surface::SetPicture).
void LoadPictureInto(Surface& surface, const DataFolder& data, const QString& folder,
                     const QString& name);

// Draws a picture at its own size at the surface's top-left corner: a bitmap as it is, an icon
// with its own transparency, nothing for none.
void DrawPicture(Surface& surface, const PictureObject& picture);

}  // namespace kw
