#pragma once

#include "platform/settings_store.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <list>
#include <optional>
#include <vector>

class QKeyEvent;
class QScreen;
class QWidget;

namespace kw {

class ScaledView;

// How the game's windows reach the screen: at one zoom factor, or full screen. It watches every
// window of the program as it is shown and, when the window is to be shown at another size than
// its own, puts it into a ScaledView; a window at zoom 1 shows itself exactly as without it.
//
// The zoom starts from the screen's device pixel ratio, lowered to the largest step that lets the
// game window fit; Ctrl + plus and Ctrl + minus move it in steps of 0.5 from 1 to what fits, and
// Ctrl + 0 returns to the automatic choice. F11 toggles the full screen: the title menu and the
// game window then fill the screen, each enlarged as far as it keeps its proportions, and the
// other windows open over them at the same factor. A dialog of a window shown through a view
// opens in that view, over the window. The keys are seen on their way to the windows
// and go on to them; the game gives them no meaning.
//
// Both are kept in the store's section [display] (Zoom: "auto" or a number, FullScreen: 0 or 1),
// apart from the game's own settings. A value there that is no such value is reported once and
// the automatic choice is taken.
class Display : public QObject {
  Q_OBJECT
 public:
  using Warn = std::function<void(const QString&)>;
  // Reads the stored choices; reports a bad one through `warn` (standard error by default).
  explicit Display(SettingsStore& store, Warn warn = {});
  // Gives every window it shows back to itself.
  ~Display() override;

  // The zoom the player chose, or none while the automatic choice holds.
  std::optional<double> ChosenZoom() const { return chosen_; }
  bool FullScreen() const { return full_screen_; }
  // The zoom of the windows on `screen`: screen pixels for one pixel of a window.
  double ZoomOn(const QScreen& screen) const;

  // What the keys do. A change made while a message box is open applies once it is closed.
  void ZoomIn();
  void ZoomOut();
  void ZoomAutomatically();
  void SetFullScreen(bool on);

  // The view that shows `window`, or nullptr while it shows itself.
  ScaledView* ViewOf(const QWidget& window) const;

  static const QString kSection;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A window the display has seen shown, bottom first.
  struct Shown {
    QPointer<QWidget> window;
    QPointer<ScaledView> view;
    // Where the window was before it went full screen: the top-left corner inside its frame.
    std::optional<QPoint> windowed_corner;
  };

  void Key(QKeyEvent& event);
  void Present(QWidget& window);
  // A dialog that belongs to a window shown through a view opens inside that view, over the
  // window, at its factor: in the middle of it, and modal within it as it is on the desktop.
  void SettleOverOwner(QWidget& window);
  // Shows every open window again as the zoom and the full screen say.
  void Arrange();
  void ArrangeLater();
  // Puts a view on the screen: modal as its window, above the window it belongs to, with the
  // middle of its frame at `centre` or the corner inside its frame at `corner`, else in the
  // middle of the screen, and never off the screen.
  void Reveal(Shown& shown, std::optional<QPoint> centre, std::optional<QPoint> corner);
  void Store(const QString& key, const QString& value);

  Shown* Find(const QWidget& window);
  std::vector<Shown*> Open();
  bool MessageBoxOpen();
  // The screen a window opens on: that of the topmost other open window, else its own.
  QScreen* ScreenFor(const QWidget& window);
  // The screen of the topmost open window.
  QScreen* CurrentScreen();
  // Screen pixels for one pixel of `window`, and whether a view must show it.
  double FactorFor(const QWidget& window);
  bool NeedsView(double factor) const;
  // The factor of the topmost full-screen window, if one is open.
  std::optional<double> FullScreenFactor();
  void LearnFrame();

  SettingsStore& store_;
  Warn warn_;
  std::optional<double> chosen_;
  bool full_screen_ = false;
  std::list<Shown> shown_;
  // The frame the window system draws around a window with a title bar, in the screen's
  // independent pixels; a guess until such a window has been seen.
  QMargins frame_{4, 40, 4, 4};
  bool arranging_ = false;
  bool pending_ = false;
  // The key press last seen, which reaches the filter again on its way to the controls around
  // the one it was sent to.
  struct SeenKey {
    const QEvent* event = nullptr;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp = 0;
    bool operator==(const SeenKey&) const = default;
  };
  SeenKey last_key_;
};

}  // namespace kw
