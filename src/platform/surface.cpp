/*
 * Pairs an image with a list of the texts drawn on it, kept only while the image holds nothing
 * else. Clearing restarts the list; setting a picture ends it until the next clear. Redraw
 * requests go to callbacks and do nothing where none is set.
 */
#include "platform/surface.h"

#include "platform/picture.h"

namespace kw {

Surface::Surface(int width, int height, QRgb back_color)
    : image_(width, height, QImage::Format_RGB32),
      back_color_(back_color),
      hdc_(gdi::CreateSurfaceDC(image_)) {
  Cls();
}

Surface::~Surface() {
  gdi::DeleteSurfaceDC(hdc_);
}

// Wipes the pixels only: `picture` stays set.
void Surface::Cls() {
  image_.fill(back_color_);
  holds_only_text_ = true;
  drawn_texts_.clear();
}

void Surface::Refresh() {
  if (on_refresh_) on_refresh_();
}

void Surface::Refresh(const QRect& changed) {
  if (on_refresh_area_)
    on_refresh_area_(changed);
  else
    Refresh();
}

void Surface::Update() {
  if (on_update_) on_update_();
}

const PictureObject& Surface::Picture() const {
  static const PictureObject kNone;
  return picture ? *picture : kNone;
}

void Surface::SetPicture(std::shared_ptr<PictureObject> loaded) {
  picture = std::move(loaded);
  Cls();
  DrawPicture(*this, Picture());
  // Has to follow Cls(), which sets it true; a null `loaded` ends the list too.
  holds_only_text_ = false;
}

void Surface::AddDrawnText(DrawnText text) {
  if (holds_only_text_) drawn_texts_.push_back(std::move(text));
}

}  // namespace kw
