#include "platform/picture.h"

#include "platform/gdi_objects.h"
#include "platform/runtime_error.h"
#include "platform/surface.h"

#include <QImageReader>

namespace kw {

std::shared_ptr<PictureObject> PictureObject::FromImage(const QImage& image) {
  auto picture = std::make_shared<PictureObject>();
  picture->type_ = kBitmap;
  picture->handle_ = gdi::CreateBitmapFromImage(image);
  return picture;
}

std::shared_ptr<PictureObject> PictureObject::FromIcon(std::vector<QImage> images) {
  auto picture = std::make_shared<PictureObject>();
  picture->type_ = kIcon;
  picture->handle_ = gdi::CreateIconFromImages(std::move(images));
  return picture;
}

PictureObject::~PictureObject() {
  if (type_ == kBitmap) gdi::DeleteObject(handle_);
  if (type_ == kIcon) gdi::DestroyIcon(handle_);
}

std::shared_ptr<PictureObject> ReadPicture(const NativePath& path) {
  const auto file = OpenForReading(path);
  if (!file) return nullptr;
  QImageReader reader(file.get());
  reader.setDecideFormatFromContent(true);
  if (reader.format() == "ico" || reader.format() == "cur") {
    std::vector<QImage> images;
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
      if (i > 0 && !reader.jumpToNextImage()) break;
      QImage image = reader.read();
      if (image.isNull()) break;
      images.push_back(std::move(image));
    }
    if (images.empty()) return nullptr;
    return PictureObject::FromIcon(std::move(images));
  }
  const QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return PictureObject::FromImage(image);
}

std::shared_ptr<PictureObject> LoadPicture(const DataFolder& data, const QString& folder,
                                           const QString& name) {
  const auto path = data.Find(folder, name);
  if (!path) RaiseError(ErrorKind::FileNotFound, DataFolder::Display(folder, name));
  auto picture = ReadPicture(*path);
  if (!picture) RaiseError(ErrorKind::InvalidPicture, DataFolder::Display(folder, name));
  return picture;
}

void LoadPictureInto(Surface& surface, const DataFolder& data, const QString& folder,
                     const QString& name) {
  surface.SetPicture(LoadPicture(data, folder, name));
}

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
