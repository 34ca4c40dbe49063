#pragma once

#include <QPixmap>
#include <QPushButton>

namespace kw {

// A graphical push button: its face picture centred on the back colour, the caption centred over
// it, and the raised edge of a button that sinks while it is held down.
class FaceButton : public QPushButton {
  Q_OBJECT
 public:
  FaceButton(const QString& caption, const QPixmap& face, QColor back, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap face_;
  QColor back_;
};

}  // namespace kw
