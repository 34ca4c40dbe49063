#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace kw {

// A black window that fills the screen and holds one of the game's windows in its middle, as a
// plain control of its own: the game's window keeps its size, its controls and their places,
// and takes keys, the pointer and the input method as it does on its own. A game window that
// is shown modally makes its host modal the same way.
class FullScreenHost : public QWidget {
  Q_OBJECT
 public:
  // Takes the shown window in and fills its screen.
  explicit FullScreenHost(QWidget& window);
  // Gives the window back as it was (see Release).
  ~FullScreenHost() override;

  QWidget* Window() const { return window_; }
  // Gives the window back to the desktop as a window of its own, with its client area's
  // top-left corner at `corner`, shown again if it was shown, its focus where it was.
  void Release(QPoint corner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The window system's close button asks the window, which may stay open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Centre();

  QPointer<QWidget> window_;
  QPointer<QWidget> parent_;
  Qt::WindowFlags flags_;
  Qt::WindowModality modality_ = Qt::NonModal;
};

}  // namespace kw
