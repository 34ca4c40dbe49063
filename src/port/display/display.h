#pragma once

#include "platform/store/settings_store.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <list>
#include <optional>
#include <vector>

class QKeyEvent;
class QScreen;
class QWidget;

namespace kw {

class FullScreenHost;

// How the game's windows reach the screen: at one zoom factor, or full screen.
//
// The zoom is the device pixel ratio of the screen the windows are on, which the display sets:
// every window is laid out in the game's own pixels and drawn at the zoom, as the toolkit draws
// any window on a high-density screen. It starts from the screen's own ratio, lowered to the
// largest step that lets the game window fit; Ctrl + plus and Ctrl + minus move it in steps of
// a quarter from 1 to what fits, and Ctrl + 0 returns to the automatic choice. A window keeps its
// middle where it was on the screen when the zoom changes.
//
// F11 toggles the full screen: the zoom becomes the largest that keeps the game window whole on
// the screen, and the title menu and the game window are held in the middle of one black window
// that fills the screen; dialogs open over them at the same zoom. Leaving it gives the
// windows back at the places they had. While a dialog is open, F11 waits until it has closed.
// The keys are seen on their way to the windows and go on to them; the game gives them no
// meaning.
//
// Both are kept in the store's section [display] (Zoom: "auto" or a number, FullScreen: 0 or 1),
// apart from the game's own settings. A value there that is no such value is reported once and
// the automatic choice is taken.
class Display : public QObject {
  Q_OBJECT
 public:
  using Warn = std::function<void(const QString&)>;
  // Reads the stored choices and sets the zoom of every screen; reports a bad choice through
  // `warn` (standard error by default).
  explicit Display(SettingsStore& store, Warn warn = {});
  // Gives every window back to the desktop and every screen its own ratio.
  ~Display() override;

  // The zoom the player chose, or none while the automatic choice holds.
  std::optional<double> ChosenZoom() const { return chosen_; }
  bool FullScreen() const { return full_screen_; }
  // The windowed zoom of the windows on `screen`: screen pixels for one pixel of a window.
  double ZoomOn(const QScreen& screen) const;
  // The zoom the windows on `screen` are drawn at now, windowed or full screen.
  double FactorOn(const QScreen& screen) const;

  // The zoom steps the windows on the current screen can be shown at: 1, 1.25 and on up to the
  // largest that fits; the zoom keys move among the same steps.
  std::vector<double> ZoomSteps();
  // Chooses a zoom, or the automatic choice with none, as the zoom keys do.
  void ChooseZoom(std::optional<double> zoom);

  // What the keys do.
  void ZoomIn();
  void ZoomOut();
  void ZoomAutomatically();
  void SetFullScreen(bool on);

  // The black window that holds `window` in full screen, or nullptr.
  FullScreenHost* HostOf(const QWidget& window) const;
  // The offset of a window's client area from its outer corner, as what is placed from that
  // corner needs it: a main window drawn at a zoom, whose frame the zoom does not enlarge, or held
  // in full screen without a frame, has the frame it had last, in the game's pixels as at zoom 1.
  QPoint FrameOffsetOf(const QWidget& window) const;

  static const QString kSection;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A window of the title menu's or the game window's kind that the display has seen shown.
  struct Main {
    QPointer<QWidget> window;
    // Where its client area was on the screen, in the platform's own coordinates, before it went
    // full screen.
    std::optional<QPoint> windowed_corner;
    // Its frame's offset in the game's pixels, once the frame has been seen.
    std::optional<QPoint> frame_offset{};
  };

  void Key(QKeyEvent& event);
  void Shown(QWidget& window);
  // Sets every screen's zoom, then holds or gives back the main windows as the full screen says.
  void Apply();
  void ApplyLater();
  void Host(Main& main);
  // Gives every window back to the desktop, the bottom one first.
  void UnhostAll();
  bool DialogOpen() const;
  // The largest zoom at which the game window with its frame fits the screen.
  double FittingOn(const QScreen& screen) const;
  QScreen* CurrentScreen() const;
  // Remembers the frame the window system draws around a window with a title bar.
  void LearnFrame(const QWidget& window);

  SettingsStore& store_;
  Warn warn_;
  std::optional<double> chosen_;
  bool full_screen_ = false;
  // The full screen as the windows show it; it follows full_screen_ once no dialog is open.
  bool shown_full_ = false;
  std::list<Main> mains_;
  QPointer<FullScreenHost> host_;
  // The frame around a window with a title bar, in device pixels, once one has been seen; until
  // then a guess for the zoom that fits.
  std::optional<QMargins> frame_;
  bool applying_ = false;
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
