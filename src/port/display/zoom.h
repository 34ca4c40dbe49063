#pragma once

#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kw {

// The arithmetic of the zoom: how many pixels of the screen show one pixel of the game's windows.
// Sizes of screens and frames are in the screen's device pixels; sizes of the game's windows in
// the game's own pixels, the coordinates every layout of the game is written in.

// The player's zoom keys move in steps of this size, from 1 up to what fits, and the automatic
// choice is lowered to one of them: a quarter lets a handheld's screen (1280 x 800, where 1.45
// fits) show the game larger than 1, and keeps every factor a short number in the store.
inline constexpr double kZoomStep = 0.25;

// The largest window of the game, the game window: the zoom that fits it fits every window.
inline constexpr QSize kLargestWindow{605, 521};

// The largest factor at which `window` with the window system's `frame` around it, which the
// zoom does not enlarge, fits into `available`. Never more than 64, never less than a tiny
// positive factor.
double FittingZoom(QSizeF available, QSize window, QMarginsF frame);

// The zoom windows are shown at when `wanted` is asked for: `wanted` itself when the largest
// window fits at it, otherwise the largest step that fits, and below 1 only when even 1 does not
// fit. The game starts by asking for the screen's own device pixel ratio.
double FitZoom(double wanted, double fitting);

// The next step above or below `zoom`; none when that would not fit or would be below 1.
std::optional<double> ZoomedIn(double zoom, double fitting);
std::optional<double> ZoomedOut(double zoom);

// A window shown on the whole screen: the largest factor that keeps its proportions and the
// place of its picture, centred, in the screen's pixels.
struct FullScreenPlace {
  double factor = 1;
  QRectF picture;
};
FullScreenPlace PlaceOnFullScreen(QSizeF screen, QSize window);

// The zoom as the store keeps it: "auto" for the automatic choice, or a number of at least 1.
// Anything else is no zoom.
struct StoredZoom {
  bool valid = false;
  std::optional<double> chosen;  // none: automatic
};
StoredZoom ParseZoom(const QString& text);
QString ZoomText(std::optional<double> chosen);

}  // namespace kw
