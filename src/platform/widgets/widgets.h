#pragma once

#include "platform/gdi/surface.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>

#include <memory>

class QPainter;

namespace kw {

// A picture box: shows a Surface, optionally inside the standard 2-pixel sunken border, and
// reports clicks. The second press of a double click is a double click, not a second click. The
// surface's top-left sits at the top-left of the drawing area, and so do the controls that lie on
// the picture: their parent is Area(), which covers the drawing area.
class PictureBox : public QFrame {
  Q_OBJECT
 public:
  PictureBox(Surface& surface, bool sunken_border, QWidget* parent);
  ~PictureBox() override;
  Surface& surface() { return surface_; }
  QWidget* Area() { return area_; }

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The surface on a device with more pixels than the surface has.
  void PaintScaled(QPainter& painter, const QRect& area);

  Surface& surface_;
  QWidget* area_;
  bool pressed_ = false;
};

// A label that takes clicks: a press and a release over it. A label that is only drawn over
// another control still swallows the click, so the control beneath never sees it. As with the
// picture box, the second press of a double click makes no second click.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // Whether anything answers its clicks: a label that only lies over another control does not.
  bool Clickable() const;

 signals:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// A message box in the game's look: the text, plain, in the Japanese UI font the game ships, and
// one plain "OK" button without a picture of the desktop's style. Shown, the box lies on the
// screen, frame and all, and shows every character of its text: a word too wide for it, such as a
// long scenario line a report quotes, is broken where it reaches the edge, on the screen only;
// text() gives the text as it was given. The text is set here, not changed later.
std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QWidget* parent = nullptr);

// A question in the same look, with the buttons "はい" and "いいえ". `yes_by_default` chooses the
// button Enter presses; Escape and the window's close box answer "いいえ". After the box has
// closed, IsYes tells the answer.
std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& title, const QString& text,
                                             bool yes_by_default, QWidget* parent = nullptr);
bool IsYes(const QMessageBox& box);

// `frame` moved as little as puts it within `area`; one larger than the area keeps its top-left
// corner, and so its title bar, on it.
QRect KeptOnArea(QRect frame, const QRect& area);

// Places a window in the middle of the available area of the screen it is on, frame included,
// kept on that area.
void CentreOnScreen(QWidget& window);

// The offset of a window's client area from its outer top-left corner, which the window system's
// frame makes.
QPoint FrameOffset(const QWidget& window);

}  // namespace kw
