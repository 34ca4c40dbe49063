#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

class QScreen;

namespace kw {

// A black window that fills the screen and holds the game's main windows in its middle, the one
// shown last on top, each as a plain control of its own: a window keeps its size, its controls
// and their places, and takes keys, the pointer and the input method as it does on its own. One
// window of the desktop fills the screen, however many of the game's windows are open, so a
// compositor that allows one full-screen window at a time has nothing to choose between.
class FullScreenHost : public QWidget {
  Q_OBJECT
 public:
  explicit FullScreenHost(QScreen& screen);
  // Gives every window it holds back (see Release).
  ~FullScreenHost() override;

  // Takes a window in, on top of those it holds, and fills the screen.
  void Take(QWidget& window);
  // Gives a window back to the desktop as a window of its own, as modal as it was, with its
  // client area's top-left corner at `corner`, shown again if it was shown, its focus where it
  // was.
  void Release(QWidget& window, QPoint corner);
  bool Holds(const QWidget& window) const;
  // The windows it holds, bottom first.
  std::vector<QWidget*> Held() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The window system's close button asks the window on top, which may stay open.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Holding {
    QPointer<QWidget> window;
    QPointer<QWidget> parent;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
  };

  void Centre(QWidget& window);
  // Shows itself while a window it holds is shown, with the keyboard at the topmost one.
  void Follow();
  QWidget* Top() const;

  std::vector<Holding> held_;
};

}  // namespace kw
