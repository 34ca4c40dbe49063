#pragma once

#include "platform/gdi/surface.h"

#include <QRect>
#include <QString>

namespace kw {

// Draws `text` into the surface as the system's DrawText does with format 0: converted to code
// page 932 (characters it cannot hold become "?"), in the surface's font and fore colour, without
// a background, the line box's top-left at the rectangle's top-left and clipped to the rectangle;
// "&" is the mnemonic prefix, as format 0 has no no-prefix flag. The text ends at its first NUL,
// as a length of -1 tells DrawText.
// The surface keeps a record of the text (Surface::DrawnTexts) for views with finer pixels.
// Answers the part of the surface the drawing may have changed.
QRect DrawTextA(Surface& surface, const QString& text, const QRect& rect);

// Draws `text` as it is, with no conversion and no mnemonic, as DrawTextA places and records it:
// the words of a translation, in the surface's font, which may hold what code page 932 cannot.
QRect DrawPlainText(Surface& surface, const QString& text, const QRect& rect);

}  // namespace kw
