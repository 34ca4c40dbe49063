#pragma once

#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;

namespace kw {

// A window of the game shown through a view that enlarges it. The window keeps its size, its
// coordinates and its controls, and goes on working as it does unscaled; the view shows it
// `Scale()` times larger, in the view's own pixels, with pictures smoothed and text drawn at the
// screen's resolution, and hands clicks, pointer movement and keys to the controls they point to.
// Windowed, the view is the size of the enlarged window; full screen, the enlarged window lies in
// the middle of the screen on black.
class ScaledView : public QGraphicsView {
  Q_OBJECT
 public:
  // Takes the window in. It must not be shown on the screen by itself right now.
  explicit ScaledView(QWidget& window);
  // Gives the window back, to be shown by itself again; a view may be given up this way while
  // it is still handing on an event, and deleted later.
  void Release();
  ~ScaledView() override;

  QWidget* Window() const { return window_; }
  double Scale() const { return scale_; }
  bool Full() const { return full_; }
  // How large the view shows the window and whether it fills the screen; windowed, the view
  // takes the enlarged window's size at once.
  void SetScale(double scale, bool full);
  // The size of the enlarged window, in the view's pixels, rounded up.
  QSize ScaledSize() const;
  // Where the window's picture lies in the view.
  QRect PictureRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window system's close button asks the window, which may stay open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FollowWindow();

  QPointer<QWidget> window_;
  QPointer<QGraphicsProxyWidget> proxy_;
  double scale_ = 1;
  bool full_ = false;
};

}  // namespace kw
