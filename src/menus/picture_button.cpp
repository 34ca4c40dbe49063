/*
 * Paints a push button from back to front: button colour, picture, bevel, caption and focus
 * rectangle. The pressed state only changes the drawing here; clicks and keys stay with
 * QPushButton.
 */
#include "menus/picture_button.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kw {

PictureButton::PictureButton(const QString& caption, const QPixmap& face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = rect();
  // A pressed button shows its face and caption one pixel down and right, as a sunken key does.
  const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  const QRect inside = area.adjusted(2, 2, -2, -2);

  painter.fillRect(area, palette().button());
  if (!face_.isNull()) {
    painter.save();
    painter.setClipRect(inside);
    // The two centres are made to meet, so a larger picture gets a negative corner: a 301x33 face
    // on a 285x25 button starts at (-8, -4), or (-7, -3) while pressed.
    const QPoint corner = area.center() - face_.rect().center() + shift;
    painter.drawPixmap(corner, face_);
    // Lifts the clip, which would otherwise cut off the bevel along the outer two pixels.
    painter.restore();
  }
  qDrawWinButton(&painter, area, palette(), isDown());

  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(inside.translated(shift), Qt::AlignCenter, text());

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = area.adjusted(4, 4, -4, -4);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace kw
