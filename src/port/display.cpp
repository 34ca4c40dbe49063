/*
 * Shows the program's windows at a chosen zoom or in full screen, putting a ScaledView in a
 * window's place where one is needed. An event filter on the application drives it: a show event
 * leads through Present to a queued Reveal, while a zoom or full-screen key changes the choice,
 * which is stored and applied to the open windows by Arrange. These paths share shown_, ordered
 * from the bottom window to the top one, and frame_, the window frame last measured. Factors are
 * worked out in device pixels and divided by the screen's pixel ratio before a view gets them.
 */
#include "port/display.h"

#include "platform/widgets.h"
#include "port/scaled_view.h"
#include "port/zoom.h"
#include "settings/play_settings.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kw {

const QString Display::kSection = QStringLiteral("display");

namespace {

const QString kZoomKey = QStringLiteral("Zoom");
const QString kFullScreenKey = QStringLiteral("FullScreen");

// The title menu and the game window: the windows that fill the screen in full screen.
bool IsMain(const QWidget& window) {
  return window.windowType() == Qt::Window;
}

bool IsFramed(const QWidget& window) {
  return !(window.windowFlags() & Qt::FramelessWindowHint);
}

// A dialog of Qt's kind, such as a message box: its own loop ends whenever it is hidden, so it is
// never hidden and shown again.
bool IsMessageBox(const QWidget& window) {
  // This holds for every class derived from QDialog, not for QMessageBox alone.
  return window.inherits("QDialog");
}

// What shows a window on the screen: its view, or the window itself.
QWidget* OnScreen(QWidget* window, ScaledView* view) {
  return view ? static_cast<QWidget*>(view) : window;
}

QMarginsF InDevicePixels(const QMargins& margins, double ratio) {
  return QMarginsF(margins) * ratio;
}

}  // namespace

// A stored value that cannot be read brings a warning, not a failure, and stays in the store as it
// is. chosen_ is then left empty, the same state that ZoomAutomatically sets.
Display::Display(SettingsStore& store, Warn warn) : store_(store), warn_(std::move(warn)) {
  if (!warn_) {
    warn_ = [](const QString& text) {
      std::fprintf(stderr, "%s\n", qUtf8Printable(text));
      std::fflush(stderr);
    };
  }
  const QString where = store_.Location(kStoreApp);
  const QString program = QCoreApplication::applicationName();
  const QString zoom_text = store_.Read(kStoreApp, kSection, kZoomKey, QStringLiteral("auto"));
  const StoredZoom zoom = ParseZoom(zoom_text);
  if (zoom.valid) {
    chosen_ = zoom.chosen;
  } else {
    warn_(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is no zoom; the zoom is chosen to "
                         "fit the screen")
              .arg(program, kSection, kZoomKey, zoom_text, where));
  }
  const QString full_text = store_.Read(kStoreApp, kSection, kFullScreenKey, QStringLiteral("0"));
  if (full_text.trimmed() == QLatin1String("1")) {
    full_screen_ = true;
  } else if (full_text.trimmed() != QLatin1String("0")) {
    warn_(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is neither 0 nor 1; the game opens "
                         "in a window")
              .arg(program, kSection, kFullScreenKey, full_text, where));
  }
  qApp->installEventFilter(this);
}

Display::~Display() {
  // The filter goes first, so that events sent while the views are deleted do not come back into
  // this object.
  qApp->removeEventFilter(this);
  for (Shown& shown : shown_) delete shown.view;
}

// Null both for a window that is not in shown_ and for one that is shown without a view.
ScaledView* Display::ViewOf(const QWidget& window) const {
  for (const Shown& shown : shown_)
    if (shown.window == &window) return shown.view;
  return nullptr;
}

Display::Shown* Display::Find(const QWidget& window) {
  for (Shown& shown : shown_)
    if (shown.window == &window) return &shown;
  return nullptr;
}

// Runs from the bottom window to the top one, as shown_ does. The pointers lead into the list
// itself, and they stay good when Present moves an entry to the end, because splice moves no
// element in memory.
std::vector<Display::Shown*> Display::Open() {
  std::vector<Shown*> open;
  for (Shown& shown : shown_)
    if (shown.window && shown.window->isVisible()) open.push_back(&shown);
  return open;
}

bool Display::MessageBoxOpen() {
  for (Shown* shown : Open())
    if (IsMessageBox(*shown->window)) return true;
  return false;
}

QScreen* Display::ScreenFor(const QWidget& window) {
  // Looks from the top down for another visible window, so that a new one opens on the screen
  // where the program already is. Its own screen, then the primary one, serve when there is no
  // other.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (!it->window || it->window == &window || !it->window->isVisible()) continue;
    if (QScreen* screen = OnScreen(it->window, it->view)->screen()) return screen;
  }
  if (QScreen* screen = window.screen()) return screen;
  return QGuiApplication::primaryScreen();
}

void Display::LearnFrame() {
  // Only a framed window that is on the screen and not in full screen can tell the margins. Null
  // margins are passed over, as the frame may not be there yet, and frame_ keeps the last measure.
  for (Shown* shown : Open()) {
    if (!IsFramed(*shown->window)) continue;
    const QWindow* handle = OnScreen(shown->window, shown->view)->windowHandle();
    if (!handle || !handle->isVisible() || handle->windowStates() & Qt::WindowFullScreen) continue;
    const QMargins margins = handle->frameMargins();
    if (!margins.isNull()) frame_ = margins;
  }
  for (Shown& shown : shown_)
    if (shown.view && shown.window)
      SetFrameOffset(*shown.window, QPoint(frame_.left(), frame_.top()));
}

// Reckoned for kLargestWindow and not for a window at hand, so windows on one screen start from a
// common zoom. With no choice made, the screen's pixel ratio takes the place of the chosen zoom.
double Display::ZoomOn(const QScreen& screen) const {
  const double ratio = screen.devicePixelRatio();
  const double fitting = FittingZoom(QSizeF(screen.availableGeometry().size()) * ratio,
                                     kLargestWindow, InDevicePixels(frame_, ratio));
  return FitZoom(chosen_.value_or(ratio), fitting);
}

std::optional<double> Display::FullScreenFactor() {
  const std::vector<Shown*> open = Open();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    const Shown& shown = **it;
    // Scale() leaves out the screen's pixel ratio, so it is multiplied back in to give a factor
    // that FactorFor can compare.
    if (shown.view && shown.view->Full())
      return shown.view->Scale() * shown.view->screen()->devicePixelRatio();
  }
  return std::nullopt;
}

// In full screen a main window gets the factor of PlaceOnFullScreen, and another window that of
// the topmost full-screen view, lowered if the window would not fit. Otherwise, or while no such
// view is open, the common zoom applies with a like limit: a zoom of 2 where only 1.5 fits gives
// 1.5.
double Display::FactorFor(const QWidget& window) {
  const QScreen& screen = *ScreenFor(window);
  const double ratio = screen.devicePixelRatio();
  const QMarginsF frame = IsFramed(window) ? InDevicePixels(frame_, ratio) : QMarginsF();
  const QSizeF whole = QSizeF(screen.geometry().size()) * ratio;
  if (full_screen_ && IsMain(window)) return PlaceOnFullScreen(whole, window.size()).factor;
  if (full_screen_) {
    if (const std::optional<double> beneath = FullScreenFactor())
      return std::min(*beneath, FittingZoom(whole, window.size(), frame));
  }
  const QSizeF available = QSizeF(screen.availableGeometry().size()) * ratio;
  return std::min(ZoomOn(screen), FittingZoom(available, window.size(), frame));
}

bool Display::NeedsView(double factor) const {
  // A difference of up to 1e-6 counts as rounding: 1.0000001 needs no view, 1.25 does. Full screen
  // takes a view even at a factor of 1.
  return full_screen_ || std::abs(factor - 1) > 1e-6;
}

// It only watches: the result is false for every event, so each goes on to its receiver.
bool Display::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) Present(*widget);
      }
      break;
    case QEvent::Move:
      // The window system has put its frame around a view.
      if (qobject_cast<ScaledView*>(watched)) LearnFrame();
      break;
    case QEvent::Hide:
      // Arrange put its work off because of a message box. The box is still closing when this
      // event comes, so the work is queued, and Arrange puts it off again if another box is open
      // by then.
      if (pending_ && watched->isWidgetType() && IsMessageBox(*static_cast<QWidget*>(watched)))
        ArrangeLater();
      break;
    case QEvent::KeyPress:
      Key(*static_cast<QKeyEvent*>(event));
      break;
    case QEvent::KeyRelease:
      // Forgotten on release, so that a later press counts as new even if its event has the same
      // address and contents.
      last_key_ = {};
      break;
    default:
      break;
  }
  return false;
}

void Display::Key(QKeyEvent& event) {
  // A key that no control takes goes on to the controls around it: it is seen once.
  const SeenKey seen{&event, event.key(), event.modifiers(), event.timestamp()};
  if (seen == last_key_) return;
  last_key_ = seen;
  if (event.isAutoRepeat()) return;
  // Shift and the keypad flag are masked out, so Ctrl+Shift with the plus key and Ctrl with the
  // keypad's plus both count as Ctrl alone.
  const auto held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  std::function<void()> action;
  // The zoom keys size the windows; full screen has a factor of its own.
  if (held == Qt::ControlModifier && !full_screen_) {
    switch (event.key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal:
        action = [this] { ZoomIn(); };
        break;
      case Qt::Key_Minus:
        action = [this] { ZoomOut(); };
        break;
      case Qt::Key_0:
        action = [this] { ZoomAutomatically(); };
        break;
      default:
        break;
    }
  } else if (held == Qt::NoModifier && event.key() == Qt::Key_F11) {
    action = [this] { SetFullScreen(!full_screen_); };
  }
  // The windows change once the key has reached them, and not under a message box.
  if (action && !MessageBoxOpen()) QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
}

QScreen* Display::CurrentScreen() {
  const std::vector<Shown*> open = Open();
  if (!open.empty()) {
    const Shown& top = *open.back();
    if (QScreen* screen = OnScreen(top.window, top.view)->screen()) return screen;
  }
  return QGuiApplication::primaryScreen();
}

void Display::ZoomIn() {
  const QScreen& screen = *CurrentScreen();
  const double ratio = screen.devicePixelRatio();
  // Measured before the two calculations below, so that the fitting zoom and the zoom in force
  // rest on the same frame.
  LearnFrame();
  const double fitting = FittingZoom(QSizeF(screen.availableGeometry().size()) * ratio,
                                     kLargestWindow, InDevicePixels(frame_, ratio));
  // The step starts from the zoom in force, not from chosen_, which may be empty or larger than
  // what fits. Without a next step neither the choice nor the settings change.
  const std::optional<double> next = ZoomedIn(ZoomOn(screen), fitting);
  if (!next) return;
  chosen_ = next;
  Store(kZoomKey, ZoomText(chosen_));
  Arrange();
}

void Display::ZoomOut() {
  const std::optional<double> next = ZoomedOut(ZoomOn(*CurrentScreen()));
  if (!next) return;
  chosen_ = next;
  Store(kZoomKey, ZoomText(chosen_));
  Arrange();
}

void Display::ZoomAutomatically() {
  chosen_.reset();
  Store(kZoomKey, ZoomText(chosen_));
  Arrange();
}

void Display::SetFullScreen(bool on) {
  if (on == full_screen_) return;
  full_screen_ = on;
  // Stored before Arrange, which may have to wait for a message box to close.
  Store(kFullScreenKey, on ? QStringLiteral("1") : QStringLiteral("0"));
  Arrange();
}

void Display::Store(const QString& key, const QString& value) {
  store_.Write(kStoreApp, kSection, key, value);
}

void Display::Present(QWidget& window) {
  // Arrange shows windows and reveals their views itself, so the show events it causes are ignored
  // here. A ScaledView must not be given a view of its own.
  if (arranging_ || qobject_cast<ScaledView*>(&window)) return;
  switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      break;
    default:
      return;  // pop-ups and tool tips go with the window they belong to
  }
  std::erase_if(shown_, [](const Shown& shown) { return !shown.window; });
  // The window shown last lies on top.
  auto it = std::find_if(shown_.begin(), shown_.end(),
                         [&](const Shown& shown) { return shown.window == &window; });
  if (it != shown_.end()) {
    shown_.splice(shown_.end(), shown_, it);
  } else {
    shown_.push_back({&window, nullptr, std::nullopt});
  }
  Shown& shown = shown_.back();
  // A window without a view but with a proxy already lies in another window's scene, where Qt puts
  // the child dialogs of an embedded window. It is scaled along with that scene and needs only its
  // place.
  if (!shown.view && window.graphicsProxyWidget()) {
    SettleOverOwner(window);
    return;
  }
  LearnFrame();
  const double factor = FactorFor(window);
  if (!shown.view) {
    if (!NeedsView(factor)) return;
    shown.view = new ScaledView(window);
    // Called again because the new view was not in shown_ before: this gives its window the frame
    // offset.
    LearnFrame();
  }
  // A view scales in the toolkit's pixels: a factor of 3 on a screen with a ratio of 2 makes a
  // scale of 1.5.
  shown.view->SetScale(factor / ScreenFor(window)->devicePixelRatio(),
                       full_screen_ && IsMain(window));
  // The window finishes showing itself (its layout, its size) before its view takes its place.
  QMetaObject::invokeMethod(
      this,
      [this, target = QPointer<QWidget>(&window)] {
        // The window may be destroyed, or its entry dropped, before the queued call runs, so both
        // are checked anew.
        if (!target) return;
        if (Shown* now = Find(*target)) Reveal(*now, std::nullopt, std::nullopt);
      },
      Qt::QueuedConnection);
}

// The centre is that of the whole frame, while the corner is the top left inside the frame. A
// corner overrides a centre, and with neither the view goes to the middle of the area.
void Display::Reveal(Shown& shown, std::optional<QPoint> centre, std::optional<QPoint> corner) {
  ScaledView* view = shown.view;
  QWidget* window = shown.window;
  if (!view || !window || !window->isVisible()) return;
  if (view->windowModality() != window->windowModality())
    view->setWindowModality(window->windowModality());
  // A dialog stays above the window it belongs to, and every window above a full-screen one.
  QWidget* owner = nullptr;
  if (!IsMain(*window)) {
    for (Shown* beneath : Open()) {
      // Open() runs upwards and a match does not end the loop, so the highest fitting window below
      // this one becomes the owner.
      if (beneath == &shown) break;
      if (full_screen_ ||
          (window->parentWidget() && beneath->window == window->parentWidget()->window()))
        owner = OnScreen(beneath->window, beneath->view);
    }
  }
  // Makes the native window, without which windowHandle() would be null on the next lines.
  view->winId();
  if (owner && owner->windowHandle())
    view->windowHandle()->setTransientParent(owner->windowHandle());

  QScreen* screen = ScreenFor(*window);
  if (view->Full()) {
    view->setGeometry(screen->geometry());
    view->showFullScreen();
  } else {
    const QRect area = full_screen_ ? screen->geometry() : screen->availableGeometry();
    const QMargins frame = IsFramed(*window) ? frame_ : QMargins();
    QRect outer(QPoint(), view->ScaledSize().grownBy(frame));
    outer.moveCenter(centre ? *centre : area.center());
    if (corner) outer.moveTopLeft(*corner - QPoint(frame.left(), frame.top()));
    // Keeps the frame inside the area. If the area starts at 0 and is 1920 wide, an 800 wide frame
    // may start at 1120 at most, so 1300 becomes 1120. A 2000 wide one would get -80, and the
    // outer max brings it back to 0, so the top left wins when not all fits.
    outer.moveTopLeft(
        QPoint(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())),
               std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()))));
    if (view->isFullScreen()) view->showNormal();
    // setGeometry counts without the frame, so the frame's left and top are added back to the
    // outer corner.
    view->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), view->size()));
    view->show();
  }
  view->activateWindow();
  view->setFocus(Qt::ActiveWindowFocusReason);
  LearnFrame();
}

void Display::SettleOverOwner(QWidget& window) {
  QGraphicsProxyWidget* item = window.graphicsProxyWidget();
  const QGraphicsItem* owner = item->parentItem();
  // With no item above it there is nothing to centre on, and the window stays where it is.
  if (!owner) return;
  // A panel without a frame of the scene's drawing, which keeps the clicks and keys of the
  // window beneath while it is modal, as the window system would.
  item->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  if (window.windowModality() != Qt::NonModal) item->setPanelModality(QGraphicsItem::SceneModal);
  // An embedded window's position is read as a place on the desktop, through the owner's view.
  const QSizeF room = owner->boundingRect().size() - QSizeF(window.size());
  // For an owner of 640 by 480 and a dialog of 300 by 200 this is 170, 140. A dialog larger than
  // its owner gets negative values and stands out evenly on both sides.
  const QPoint middle(static_cast<int>(room.width() / 2), static_cast<int>(room.height() / 2));
  if (const QWidget* over = window.parentWidget()) window.move(over->window()->mapToGlobal(middle));
  if (QGraphicsScene* scene = item->scene()) scene->setActivePanel(item);
  item->setFocus(Qt::ActiveWindowFocusReason);
}

void Display::ArrangeLater() {
  QMetaObject::invokeMethod(
      this, [this] { Arrange(); }, Qt::QueuedConnection);
}

// Applies the present zoom and full-screen choice to the open windows from the bottom up. An
// existing view that is still needed is rescaled, while a window that gains or loses its view is
// hidden and shown again.
void Display::Arrange() {
  // A message box's own loop ends when it is hidden, so nothing is shown again beneath it
  // until it is closed.
  if (MessageBoxOpen()) {
    pending_ = true;
    return;
  }
  pending_ = false;
  arranging_ = true;
  LearnFrame();
  // Once one window has been shown again, every window above it is shown again too, so the
  // modal ones keep their order.
  bool again = false;
  for (Shown* shown : Open()) {
    QWidget& window = *shown->window;
    // A dialog inside the view of the window it belongs to goes with that view.
    if (!shown->view && window.graphicsProxyWidget()) {
      SettleOverOwner(window);
      continue;
    }
    const double factor = FactorFor(window);
    const bool full = full_screen_ && IsMain(window);
    const double scale = factor / ScreenFor(window)->devicePixelRatio();
    const bool wants = NeedsView(factor);
    // Read before anything changes size, so that a window grows or shrinks about its middle.
    const QRect before = OnScreen(shown->window, shown->view)->frameGeometry();
    std::optional<QPoint> centre = before.center();
    std::optional<QPoint> corner;
    if (shown->view && shown->view->Full() && !full) {
      // Leaving full screen: back where it was, or in the middle if it opened full screen.
      centre.reset();
      corner = shown->windowed_corner;
      shown->windowed_corner.reset();
    } else if (full && !(shown->view && shown->view->Full())) {
      // geometry() leaves the frame out, which is how Reveal expects a corner.
      shown->windowed_corner = OnScreen(shown->window, shown->view)->geometry().topLeft();
    }
    if (wants && shown->view) {
      shown->view->SetScale(scale, full);
      // Showing it anew puts it back above the windows beneath that were just shown again.
      if (again) shown->view->hide();
      Reveal(*shown, centre, corner);
      continue;
    }
    // Neither this window nor one beneath it changes, so it is left alone.
    if (!wants && !shown->view && !again) continue;
    again = true;
    // Hiding can take the focus from the control that has it, so it is noted here and given back
    // at the end of the turn.
    QPointer<QWidget> focus = window.focusWidget();
    window.hide();
    if (shown->view) {
      shown->view->Release();
      // A click on a control inside this very view can lead here, so the view has to outlive the
      // event being handled.
      shown->view->deleteLater();
      shown->view = nullptr;
    }
    if (wants) {
      shown->view = new ScaledView(window);
      LearnFrame();
      shown->view->SetScale(scale, full);
      window.show();
      Reveal(*shown, centre, corner);
    } else {
      if (centre || corner) {
        QRect outer(QPoint(), window.size().grownBy(IsFramed(window) ? frame_ : QMargins()));
        if (centre) outer.moveCenter(*centre);
        if (corner) outer.moveTopLeft(*corner - QPoint(frame_.left(), frame_.top()));
        const QRect area = ScreenFor(window)->availableGeometry();
        // Only the left and top edges are held inside the area; the window may run past the right
        // and bottom ones.
        outer.moveTopLeft(
            QPoint(std::max(area.left(), outer.left()), std::max(area.top(), outer.top())));
        // Unlike setGeometry in Reveal, move() places a window by its frame, so the outer corner
        // is used as it is.
        window.move(outer.topLeft());
      }
      window.show();
    }
    if (focus) focus->setFocus(Qt::OtherFocusReason);
  }
  arranging_ = false;
}

}  // namespace kw
