#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace kw {

// A panel of the comforts that lies over the whole of its window: while it is shown every key
// of that window comes to Key(), whichever control has the keyboard, and a click beside what it
// shows reaches nothing beneath, so nothing reaches the game. When it hides, the keyboard goes
// straight back to the control given (a screen reader then reads it again), before the toolkit
// would hand it to the window on the way.
class WindowPanel : public QWidget {
  Q_OBJECT
 public:
  explicit WindowPanel(QWidget* window);
  ~WindowPanel() override;

  // Where the keyboard goes when the panel closes.
  void ReturnFocusTo(QWidget* widget) { return_focus_ = widget; }

 protected:
  // A key pressed in the panel's window.
  virtual void Key(QKeyEvent& event) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  // As the panel shows: it is raised over its window and `first` takes the keyboard, which goes
  // back to the control that had it when the panel closes.
  void TakeKeyboard(QWidget& first);

  // White with a thin black edge, as the message area's box.
  static void PaintBox(QPainter& painter, const QRect& box);

 private:
  QPointer<QWidget> return_focus_;
  bool shielding_ = false;
};

}  // namespace kw
