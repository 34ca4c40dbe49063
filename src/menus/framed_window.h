#pragma once

#include "window_look.h"

#include <QPixmap>
#include <QWidget>

namespace kw {

// The area of a menu window that the layout's coordinates refer to: its background picture from
// the top-left corner on a plain back colour. Pointer movement over the background itself (not
// over a control on it) is reported.
class ClientArea : public QWidget {
  Q_OBJECT
 public:
  explicit ClientArea(QWidget* parent);
  void SetPicture(const QPixmap& picture);
  void SetBackColor(QColor color);

 signals:
  void MouseMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  QColor back_ = kFaceColour;
};

// A menu window without a title bar. Today's desktops draw no edge around such a window, so it
// draws the fixed dialog frame of the layout itself, kBorder pixels on every side, around a
// client area of exactly the layout's size: the window is the client area plus the frame. It is
// centred on the screen the first time it is shown.
class FramedWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBorder = 3;

  FramedWindow(QSize client_size, Qt::WindowFlags kind, QWidget* parent = nullptr);
  ClientArea* client() const { return client_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 public:
  // Shown the first time in the middle of the screen.
  void setVisible(bool visible) override;

 private:
  ClientArea* client_;
  bool centred_ = false;
};

}  // namespace kw
