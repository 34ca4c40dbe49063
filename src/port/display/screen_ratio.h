#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;
class QWindow;

namespace kw {

// The device pixel ratio of a screen, set by the program: every window on the screen is then
// laid out in its own pixels and drawn at that many device pixels per pixel, as the toolkit's
// own high-density support draws it, so keys, the pointer, the input method, dialogs, pop-ups and
// screen readers reach the windows as on any screen.

// The ratio the screen had before the program set one: the desktop's own choice.
double NaturalRatio(const QScreen& screen);

// Sets the ratio of `screen` and lays every shown window on it out again at the new ratio, each
// with its middle where it was on the screen.
void SetScreenRatio(QScreen& screen, double ratio);

// Gives every screen its natural ratio back.
void RestoreNaturalRatios();

// Where a point of the toolkit's coordinates lies in the platform's own, which no ratio the
// program sets changes, and back: a place kept this way is the same place at any zoom.
QPoint ToPlatformPoint(const QScreen& screen, QPoint at);
QPoint FromPlatformPoint(const QScreen& screen, QPoint at);

// The size of the whole screen and of the part of it windows may take, in device pixels.
QSize DeviceSize(const QScreen& screen);
QSize DeviceAvailableSize(const QScreen& screen);

// The frame the window system draws round `window`, in device pixels: taken from the platform's
// own figures, so it is the same at any zoom.
QMargins DeviceFrameMargins(const QWindow& window);

// Redraws a shown window at its screen's ratio: its buffer and every control's cached look.
void RedrawAtRatio(QWidget& window);

// Takes a QT_SCALE_FACTOR that is no finite number above 0 for none, before the application is
// made: the toolkit would show no window at 0 and ask for one of 16 GB at -1. Removes it from the
// environment and gives the one warning that says so; empty when the factor can be used or there
// is none.
QString DropUnusableScaleFactor(const QString& program);

}  // namespace kw
