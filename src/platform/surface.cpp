#include "platform/surface.h"

namespace kw {

Surface::Surface(int width, int height, QRgb back_color)
    : image_(width, height, QImage::Format_RGB32), back_color_(back_color) {
  Cls();
}

void Surface::Cls() {
  image_.fill(back_color_);
}

void Surface::Refresh() {
  if (on_refresh_) on_refresh_();
}

}  // namespace kw
