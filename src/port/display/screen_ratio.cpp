#include "port/display/screen_ratio.h"

#include "platform/errors/runtime_error.h"
#include "platform/widgets/widgets.h"

#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <QApplication>
#include <QBackingStore>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kw {

namespace {

// What a screen had before the program changed it: its whole ratio and the part of it that is
// the screen's own factor, which is what the program sets. The rest (the platform's own ratio,
// as a Wayland output's scale, and QT_SCALE_FACTOR) stays as the desktop gives it.
struct Natural {
  double ratio = 1;
  double screen_factor = 1;
};

// The screen's own factor, the part of its ratio the program sets.
double ScreenFactor(const QScreen& screen) {
  const double global = QHighDpiScaling::factor(static_cast<const QScreen*>(nullptr));
  return QHighDpiScaling::factor(&screen) / (global > 0 ? global : 1);
}

QString KeyOf(const QScreen& screen) {
  return screen.name().isEmpty()
             ? QStringLiteral("#%1").arg(reinterpret_cast<quintptr>(&screen), 0, 16)
             : screen.name();
}

std::map<QString, Natural>& Naturals() {
  static std::map<QString, Natural> naturals;
  return naturals;
}

const Natural& NaturalOf(const QScreen& screen) {
  auto [it, added] = Naturals().try_emplace(KeyOf(screen));
  if (added) {
    it->second.ratio = screen.devicePixelRatio();
    it->second.screen_factor = ScreenFactor(screen);
  }
  return it->second;
}

}  // namespace

double NaturalRatio(const QScreen& screen) {
  return NaturalOf(screen).ratio;
}

QPoint ToPlatformPoint(const QScreen& screen, QPoint at) {
  return QHighDpi::toNativePixels(at, &screen);
}

QPoint FromPlatformPoint(const QScreen& screen, QPoint at) {
  return QHighDpi::fromNativePixels(at, &screen);
}

namespace {

// A platform with a ratio of its own (a Wayland output's scale) counts its screens in units of
// that many device pixels.
QSize InDevicePixels(const QScreen& screen, QRect platform) {
  const double ratio = screen.handle() ? screen.handle()->devicePixelRatio() : 1;
  return QSize(qRound(platform.width() * ratio), qRound(platform.height() * ratio));
}

}  // namespace

QSize DeviceSize(const QScreen& screen) {
  return InDevicePixels(screen, screen.handle()
                                    ? screen.handle()->geometry()
                                    : QHighDpi::toNativePixels(screen.geometry(), &screen));
}

QSize DeviceAvailableSize(const QScreen& screen) {
  return InDevicePixels(
      screen, screen.handle() ? screen.handle()->availableGeometry()
                              : QHighDpi::toNativePixels(screen.availableGeometry(), &screen));
}

QMargins DeviceFrameMargins(const QWindow& window) {
  const QPlatformWindow* platform = window.handle();
  if (!platform) return {};
  const QMargins margins = platform->frameMargins();
  const double ratio = window.screen() && window.screen()->handle()
                           ? window.screen()->handle()->devicePixelRatio()
                           : 1;
  return QMargins(qRound(margins.left() * ratio), qRound(margins.top() * ratio),
                  qRound(margins.right() * ratio), qRound(margins.bottom() * ratio));
}

void RedrawAtRatio(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!handle || !window.isVisible()) return;
  // The buffer is made at the ratio it is sized at; the controls drop what they keep of their
  // look at the old one, as when the window moves to another screen.
  if (QBackingStore* buffer = window.backingStore()) buffer->resize(window.size());
  emit handle->screenChanged(handle->screen());
}

namespace {

void SetScreenFactor(QScreen& screen, double factor) {
  // The toolkit honours the factors the program sets only once one of them was other than 1;
  // until then a factor of 1 leaves the one the desktop's dots per inch give (2 at
  // `Xft.dpi: 192`). Setting the factor in force first, which changes nothing, makes it honour
  // the 1 that follows.
  const double now = ScreenFactor(screen);
  if (std::abs(factor - 1) < 1e-9 && std::abs(now - 1) > 1e-9)
    QHighDpiScaling::setScreenFactor(&screen, now);
  QHighDpiScaling::setScreenFactor(&screen, factor);
}

}  // namespace

void SetScreenRatio(QScreen& screen, double ratio) {
  const Natural& natural = NaturalOf(screen);
  if (std::abs(screen.devicePixelRatio() - ratio) < 1e-9) return;
  struct Placed {
    QPointer<QWidget> window;
    QPoint platform_middle;
  };
  std::vector<Placed> placed;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->windowHandle() || window->screen() != &screen) continue;
    placed.push_back({window, ToPlatformPoint(screen, window->geometry().center())});
  }
  SetScreenFactor(screen, natural.screen_factor * ratio / natural.ratio);
  for (const Placed& p : placed) {
    if (!p.window) continue;
    QWidget& window = *p.window;
    QWindow& handle = *window.windowHandle();
    if (handle.windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized)) {
      // The window system sizes it; it takes the screen's new size in its own pixels.
      handle.setGeometry(screen.geometry());
    } else {
      QRect client(QPoint(), window.size());
      client.moveCenter(FromPlatformPoint(screen, p.platform_middle));
      // The frame stays on the screen.
      const QMargins frame = handle.frameMargins();
      const QRect outer = client.marginsAdded(frame);
      const QRect kept = KeptOnArea(outer, screen.availableGeometry());
      handle.setGeometry(client.translated(kept.topLeft() - outer.topLeft()));
    }
    RedrawAtRatio(window);
  }
}

void RestoreNaturalRatios() {
  for (QScreen* screen : QGuiApplication::screens()) {
    auto it = Naturals().find(KeyOf(*screen));
    if (it != Naturals().end()) SetScreenRatio(*screen, it->second.ratio);
  }
}

QString DropUnusableScaleFactor(const QString& program) {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return {};
  const QString text = qEnvironmentVariable("QT_SCALE_FACTOR");
  bool number = false;
  const double factor = text.trimmed().toDouble(&number);
  if (number && std::isfinite(factor) && factor > 0) return {};
  qunsetenv("QT_SCALE_FACTOR");
  return QStringLiteral(
             "%1: warning: QT_SCALE_FACTOR=\"%2\" is no factor (a number above 0); the "
             "game is scaled as without it")
      .arg(program, QuoteForReport(text));
}

}  // namespace kw
