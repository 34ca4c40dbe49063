#pragma once

#include <QPixmap>
#include <QPushButton>

namespace kw {

// A push button in the graphical style: its face is a picture, centred and clipped to the button,
// inside a raised bevel that sinks while the button is pressed; the caption sits centred on the
// picture. Without a picture the face is the button colour.
class PictureButton : public QPushButton {
  Q_OBJECT
 public:
  PictureButton(const QString& caption, const QPixmap& face, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap face_;
};

}  // namespace kw
