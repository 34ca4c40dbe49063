#pragma once

#include "platform/gdi/gdi.h"
#include "platform/pictures/picture.h"
#include "stage/stage_globals.h"

#include <QSize>

#include <cstdint>
#include <vector>

namespace kw {

// Paints `picture` into `destination` at (x, y) so that its pixels of the key colour
// (globals.mask_Color) leave the destination as it was. With width and height both above 0 the
// picture is stretched to width x height; otherwise it keeps its own size and a negative width
// mirrors it left to right. An icon is drawn with its own transparency and never mirrored; a
// picture of kind none paints nothing. The destination's colours are the same afterwards.
void PaintTransparent(const StageGlobals& globals, gdi::HDC destination, int32_t x, int32_t y,
                      int32_t width, int32_t height, const PictureObject& picture);

// The place and size of one PaintTransparent call.
struct TransparentDrawing {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// The pixels of a bitmap picture of size `own` that PaintTransparent reads when it paints the
// picture as `drawing` into a destination of size `destination`: those that land in it.
gdi::PixelGrid PaintTransparentReach(const TransparentDrawing& drawing, QSize own,
                                     QSize destination);

// What can be drawn of a picture that is painted only as `drawings`, each into a destination of
// size `destination`, for the picture loader.
PictureReach TransparentReach(QSize destination, std::vector<TransparentDrawing> drawings);

}  // namespace kw
