/*
 * Works out how far a window can be enlarged, and turns the zoom into stored text and back.
 * FitZoom and ZoomedIn keep a zoom within the limit FittingZoom computes, while PlaceOnFullScreen
 * does its own fit with no frame. Nothing here keeps state, so the calls need no order.
 */
#include "port/display/zoom.h"

#include <algorithm>
#include <cmath>

namespace kw {

namespace {

// Factors closer than this are the same factor: the steps are exact in binary, but a ratio of
// screen sizes is not.
constexpr double kSame = 1e-6;
constexpr double kMostZoom = 64;
constexpr double kLeastZoom = 1.0 / 64;

}  // namespace

double FittingZoom(QSizeF available, QSize window, QMarginsF frame) {
  if (window.isEmpty()) return kMostZoom;
  const double width = (available.width() - frame.left() - frame.right()) / window.width();
  const double height = (available.height() - frame.top() - frame.bottom()) / window.height();
  // The lower bound keeps the factor positive when the frame alone is larger than the area.
  return std::clamp(std::min(width, height), kLeastZoom, kMostZoom);
}

double FitZoom(double wanted, double fitting) {
  if (wanted <= fitting + kSame) return wanted;
  // With 2 wanted and 1.45 fitting, floor(5.8) gives 1.25. With 0.8 fitting, max lifts 0.75 to 1
  // and min brings it back to 0.8.
  const double step = std::floor(fitting / kZoomStep + kSame) * kZoomStep;
  return std::min(std::max(step, 1.0), fitting);
}

std::optional<double> ZoomedIn(double zoom, double fitting) {
  const double next = (std::floor(zoom / kZoomStep + kSame) + 1) * kZoomStep;
  if (next > fitting + kSame) return std::nullopt;
  return next;
}

std::optional<double> ZoomedOut(double zoom) {
  // From 1.45 this goes to 1.25. Subtracting kSame stops a zoom a hair above a step from landing
  // on that same step.
  const double next = (std::ceil(zoom / kZoomStep - kSame) - 1) * kZoomStep;
  if (next < 1 - kSame) return std::nullopt;
  return next;
}

FullScreenPlace PlaceOnFullScreen(QSizeF screen, QSize window) {
  FullScreenPlace place;
  if (window.isEmpty() || screen.isEmpty()) return place;
  place.factor = std::min(screen.width() / window.width(), screen.height() / window.height());
  const QSizeF size = QSizeF(window) * place.factor;
  place.picture = QRectF(
      QPointF((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
  return place;
}

StoredZoom ParseZoom(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0) return {true, {}};
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value) || value < 1 - kSame || value > kMostZoom) return {};
  return {true, value};
}

QString ZoomText(std::optional<double> chosen) {
  return chosen ? QString::number(*chosen) : QStringLiteral("auto");
}

}  // namespace kw
