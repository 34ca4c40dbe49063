/*
 * Delays a raster's pixels until something reads or draws on them: Image() and hDC() both go
 * through Make(), which allocates and fills the image, then draws a waiting picture. Cls and
 * SetPicture work on either side of that moment. Refresh and Update only forward to handlers, if
 * set.
 */
#include "platform/gdi/surface.h"

#include "platform/pictures/picture.h"

#include <new>

namespace kw {

Surface::Surface(int width, int height, QRgb back_color)
    : width_(width), height_(height), back_color_(back_color), blank_(back_color) {}

Surface::~Surface() {
  gdi::DeleteSurfaceDC(hdc_);
}

void Surface::Make() const {
  if (image_.isNull()) {
    image_ = QImage(width_, height_, QImage::Format_RGB32);
    if (image_.isNull()) throw std::bad_alloc();
    image_.fill(blank_);
    hdc_ = gdi::CreateSurfaceDC(image_);
  }
  if (picture_pending_) {
    // Cleared first: the drawing reaches the image through hDC(), which comes back here.
    picture_pending_ = false;
    DrawPicture(const_cast<Surface&>(*this), Picture());
  }
}

void Surface::Cls() {
  // A picture not drawn yet would be cleared at once: it is never drawn.
  picture_pending_ = false;
  // Before the pixels exist only the colour is noted for Make() to fill with; a later SetBackColor
  // alone does not change it.
  if (!image_.isNull())
    image_.fill(back_color_);
  else
    blank_ = back_color_;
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
  // Must come before the pending flag is set, because Cls resets it.
  Cls();
  if (draws_picture_when_read)
    picture_pending_ = Picture().Type() != PictureObject::kNone;
  else
    DrawPicture(*this, Picture());
  // Comes last because Cls has just set it to true; AddDrawnText then drops texts until the next
  // Cls.
  holds_only_text_ = false;
}

void Surface::AddDrawnText(DrawnText text) {
  if (holds_only_text_) drawn_texts_.push_back(std::move(text));
}

}  // namespace kw
