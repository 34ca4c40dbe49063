#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <QRect>

class QWidget;

namespace kw {

// Where `area` of `widget` (in the widget's coordinates) lies on the screen in the screen's own
// pixels: a screen reader's and a magnifier's coordinates, which at a zoom are not the windows'
// own. (Qt's bridge to the desktop hands on the windows' coordinates as they are.)
QRect OnScreen(const QWidget& widget, const QRect& area);
// A point in the screen's own pixels, in `widget`'s coordinates.
QPoint FromScreen(const QWidget& widget, QPoint on_screen);

// A widget as Qt reads it, with its place in the screen's pixels.
class PlacedAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QRect rect() const override;
};

}  // namespace kw
