#pragma once

#include <QByteArray>
#include <QImage>

namespace kw::storyboard {

// A picture as a PNG file made for speed: 8-bit RGB, every row with the Sub filter, in a zlib
// stream at its fastest level. The storyboard writes a picture at every message, and the
// general writer's choice of filters and compression costs several times as much for files
// hardly smaller; any reader of PNG files opens these alike.
QByteArray EncodePng(const QImage& picture);

}  // namespace kw::storyboard
