#pragma once

#include "platform/widgets/widgets.h"

#include <QPixmap>

namespace kw {

// One member of a title-menu button: a borderless picture box exactly the size of its picture,
// reporting clicks and pointer movement over it.
class PictureLabel : public ClickLabel {
  Q_OBJECT
 public:
  PictureLabel(const QPixmap& picture, QRect place, QWidget* parent);

 signals:
  void MouseMove();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace kw
