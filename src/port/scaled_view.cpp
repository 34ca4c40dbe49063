/*
 * Puts a live widget into a graphics scene through a proxy and enlarges it with the view's
 * transform, so the widget keeps its own size. A change of the proxy's geometry or of the scale
 * ends in FollowWindow, which fits the scene and the view's size limits. Release undoes the tie.
 */
#include "port/scaled_view.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <cmath>

namespace kw {

ScaledView::ScaledView(QWidget& window) : window_(&window) {
  setWindowFlags(window.windowFlags());
  setWindowTitle(window.windowTitle());
  setWindowIcon(window.windowIcon());
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignCenter);
  // Pictures are smoothed; lines and frames stay sharp.
  setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* scene = new QGraphicsScene(this);
  setScene(scene);
  // Without window flags: the scene draws no frame of its own around the window.
  proxy_ = scene->addWidget(&window, Qt::Widget);
  connect(proxy_, &QGraphicsWidget::geometryChanged, this, [this] { FollowWindow(); });
  window.installEventFilter(this);
  connect(&window, &QObject::destroyed, this, &QObject::deleteLater);
  FollowWindow();
}

void ScaledView::Release() {
  if (!window_) return;
  window_->removeEventFilter(this);
  // The proxy owns the widget it embeds and would delete it along with the scene; taking it out
  // first leaves the window alive.
  if (proxy_) proxy_->setWidget(nullptr);
  window_ = nullptr;
}

ScaledView::~ScaledView() {
  Release();
}

void ScaledView::SetScale(double scale, bool full) {
  scale_ = scale;
  full_ = full;
  setTransform(QTransform::fromScale(scale, scale));
  setBackgroundBrush(full ? QBrush(Qt::black)
                          : (window_ ? window_->palette().window() : QBrush(Qt::black)));
  FollowWindow();
}

QSize ScaledView::ScaledSize() const {
  if (!window_) return {};
  // At scale 1.1 a width of 800 multiplies to just over 880, which a bare ceil would turn into
  // 881; 801 at 1.5 gives 1201.5 and so 1202.
  const QSize size = window_->size();
  // A hair below the next pixel is that pixel: the product of a step and a size is not exact.
  return QSize(static_cast<int>(std::ceil(size.width() * scale_ - 1e-6)),
               static_cast<int>(std::ceil(size.height() * scale_ - 1e-6)));
}

QRect ScaledView::PictureRect() const {
  if (!proxy_) return {};
  return mapFromScene(proxy_->geometry()).boundingRect();
}

void ScaledView::FollowWindow() {
  if (!proxy_) return;
  setSceneRect(proxy_->geometry());
  if (full_) {
    // setFixedSize sets both limits, so they must be lifted here or the view could not grow to the
    // screen.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(ScaledSize());
  }
}

bool ScaledView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::Hide:
        hide();
        break;
      case QEvent::WindowTitleChange:
        setWindowTitle(window_->windowTitle());
        break;
      default:
        break;
    }
  }
  return QGraphicsView::eventFilter(watched, event);
}

void ScaledView::closeEvent(QCloseEvent* event) {
  if (window_ && window_->isVisible()) {
    window_->close();
    // close() can be refused, and can run code that releases the window, so the pointer is checked
    // again before use.
    if (window_ && window_->isVisible()) {
      event->ignore();
      return;
    }
  }
  QGraphicsView::closeEvent(event);
}

}  // namespace kw
