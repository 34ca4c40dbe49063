/*
 * Converts places between a widget's own coordinates and the screen's pixels, leaving them as they
 * are when the widget has no screen.
 */
#include "port/screen_reader/placed_accessible.h"

#include "port/display/screen_ratio.h"

#include <QScreen>
#include <QWidget>

namespace kw {

QRect OnScreen(const QWidget& widget, const QRect& area) {
  const QRect logical(widget.mapToGlobal(area.topLeft()), area.size());
  const QScreen* screen = widget.screen();
  // bottomRight() is the last pixel inside, so the corner one past it is converted: at double
  // scale, 0 to 9 becomes 0 to 19, not 18.
  return screen
             ? QRect(ToPlatformPoint(*screen, logical.topLeft()),
                     ToPlatformPoint(*screen, logical.bottomRight() + QPoint(1, 1)) - QPoint(1, 1))
             : logical;
}

QPoint FromScreen(const QWidget& widget, QPoint on_screen) {
  const QScreen* screen = widget.screen();
  return widget.mapFromGlobal(screen ? FromPlatformPoint(*screen, on_screen) : on_screen);
}

QRect PlacedAccessible::rect() const {
  return widget()->isVisible() ? OnScreen(*widget(), widget()->rect()) : QRect();
}

}  // namespace kw
