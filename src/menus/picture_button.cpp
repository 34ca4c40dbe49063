#include "menus/picture_button.h"

#include <QMouseEvent>

namespace kw {

PictureLabel::PictureLabel(const QPixmap& picture, QRect place, QWidget* parent)
    : ClickLabel(parent) {
  setGeometry(place);
  setPixmap(picture);
  setMargin(0);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMouseTracking(true);
}

void PictureLabel::mouseMoveEvent(QMouseEvent* event) {
  // Taken here, so the movement never reaches the background beneath.
  event->accept();
  emit MouseMove();
}

}  // namespace kw
