#include "port/display/display.h"

#include "platform/errors/runtime_error.h"
#include "platform/widgets/widgets.h"
#include "port/display/display_choices.h"
#include "port/display/full_screen_host.h"
#include "port/display/screen_ratio.h"
#include "port/display/zoom.h"
#include "port/input/comfort_keys.h"
#include "settings/stored_keys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace kw {

const QString Display::kSection = kZoom.Section();

namespace {

// The frame a desktop draws around a window with a title bar, until one has been seen.
constexpr QMargins kFrameGuess{4, 40, 4, 4};

bool IsHost(const QWidget& window) {
  return qobject_cast<const FullScreenHost*>(&window) != nullptr;
}

// The title menu and the game window: the windows that fill the screen in full screen.
bool IsMain(const QWidget& window) {
  return window.isWindow() && window.windowType() == Qt::Window && !IsHost(window);
}

bool IsFramed(const QWidget& window) {
  return !(window.windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace

Display::Display(SettingsStore& store, Warn warn) : store_(store), warn_(std::move(warn)) {
  if (!warn_) warn_ = WarnOnStandardError;
  const DisplayChoices choices = ReadDisplayChoices(store_, warn_);
  chosen_ = choices.zoom;
  full_screen_ = choices.full_screen;
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::screenAdded, this, &Display::ApplyLater);
  Apply();
}

Display::~Display() {
  qApp->removeEventFilter(this);
  shown_full_ = false;
  UnhostAll();
  RestoreNaturalRatios();
}

FullScreenHost* Display::HostOf(const QWidget& window) const {
  return host_ && host_->Holds(window) ? host_.data() : nullptr;
}

double Display::ZoomOn(const QScreen& screen) const {
  const double fitting = FittingOn(screen);
  return FitZoom(chosen_.value_or(NaturalRatio(screen)), fitting);
}

double Display::FactorOn(const QScreen& screen) const {
  if (shown_full_) return PlaceOnFullScreen(QSizeF(DeviceSize(screen)), kLargestWindow).factor;
  return ZoomOn(screen);
}

bool Display::DialogOpen() const {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !IsMain(*window) && !IsHost(*window) &&
        window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
      return true;
  return false;
}

QScreen* Display::CurrentScreen() const {
  if (QWidget* active = QApplication::activeWindow())
    if (QScreen* screen = active->screen()) return screen;
  return QGuiApplication::primaryScreen();
}

void Display::LearnFrame(const QWidget& window) {
  if (!IsFramed(window) || !window.isWindow()) return;
  const QWindow* handle = window.windowHandle();
  if (!handle || !handle->isVisible() || handle->windowStates() & Qt::WindowFullScreen) return;
  const QMargins margins = DeviceFrameMargins(*handle);
  if (margins.isNull()) return;
  const bool changed = margins != frame_;
  frame_ = margins;
  // A frame other than the one guessed may change the zoom that fits: the windows are shown at
  // the zoom the keys and the menu count from.
  if (changed && !applying_)
    for (QScreen* screen : QGuiApplication::screens())
      if (std::abs(screen->devicePixelRatio() - FactorOn(*screen)) > 1e-6) ApplyLater();
  // What is placed from a main window's outer corner lands where it lands at zoom 1: the frame,
  // which the zoom does not enlarge, counts in the game's pixels as it does there.
  for (Main& main : mains_) {
    if (!main.window || !IsFramed(*main.window)) continue;
    const double natural = main.window->screen() ? NaturalRatio(*main.window->screen()) : 1;
    main.frame_offset = QPoint(qRound(frame_->left() / natural), qRound(frame_->top() / natural));
  }
}

QPoint Display::FrameOffsetOf(const QWidget& window) const {
  for (const Main& main : mains_)
    if (main.window == &window && main.frame_offset) return *main.frame_offset;
  return FrameOffset(window);
}

bool Display::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) Shown(*widget);
      }
      break;
    case QEvent::Move:
      // The window system has put its frame around a window.
      if (watched->isWidgetType()) LearnFrame(*static_cast<QWidget*>(watched));
      break;
    case QEvent::Hide:
      if (pending_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        ApplyLater();
      break;
    case QEvent::KeyPress:
      Key(*static_cast<QKeyEvent*>(event));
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
  // Forgotten once this press has been handed round: the next press, which may come in a new
  // event at the same address with the same time stamp (a virtual keyboard gives none) and whose
  // release may never reach a window that has gone, is a press of its own.
  QMetaObject::invokeMethod(
      this,
      [this, seen] {
        if (last_key_ == seen) last_key_ = {};
      },
      Qt::QueuedConnection);
  if (event.isAutoRepeat()) return;
  std::function<void()> action;
  switch (ComfortOf(KeyPlace::kEveryWindow, event).value_or(Comfort::kSkip)) {
    // The zoom keys size the windows; full screen has a factor of its own.
    case Comfort::kZoomIn:
      if (!full_screen_) action = [this] { ZoomIn(); };
      break;
    case Comfort::kZoomOut:
      if (!full_screen_) action = [this] { ZoomOut(); };
      break;
    case Comfort::kZoomAutomatic:
      if (!full_screen_) action = [this] { ZoomAutomatically(); };
      break;
    case Comfort::kToggleFullScreen:
      action = [this] { SetFullScreen(!full_screen_); };
      break;
    default:
      break;
  }
  // The windows change once the key has reached them.
  if (action) QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
}

void Display::ZoomIn() {
  // The next of the steps the comforts menu offers.
  const std::vector<double> steps = ZoomSteps();
  const double zoom = ZoomOn(*CurrentScreen());
  const auto next =
      std::find_if(steps.begin(), steps.end(), [&](double step) { return step > zoom + 1e-6; });
  if (next == steps.end()) return;
  chosen_ = *next;
  StoreZoom(store_, chosen_);
  Apply();
}

void Display::ZoomOut() {
  const std::optional<double> next = ZoomedOut(ZoomOn(*CurrentScreen()));
  if (!next) return;
  chosen_ = next;
  StoreZoom(store_, chosen_);
  Apply();
}

double Display::FittingOn(const QScreen& screen) const {
  return FittingZoom(QSizeF(DeviceAvailableSize(screen)), kLargestWindow,
                     QMarginsF(frame_.value_or(kFrameGuess)));
}

std::vector<double> Display::ZoomSteps() {
  // The window system may have put its frame round a window after the window was last moved:
  // the steps are counted with the frame as it is now, whoever asks.
  for (const Main& main : mains_)
    if (main.window) LearnFrame(*main.window);
  const double fitting = FittingOn(*CurrentScreen());
  std::vector<double> steps{1};
  for (std::optional<double> next = ZoomedIn(1, fitting); next; next = ZoomedIn(*next, fitting))
    steps.push_back(*next);
  return steps;
}

void Display::ChooseZoom(std::optional<double> zoom) {
  chosen_ = zoom;
  StoreZoom(store_, chosen_);
  Apply();
}

void Display::ZoomAutomatically() {
  chosen_.reset();
  StoreZoom(store_, chosen_);
  Apply();
}

void Display::SetFullScreen(bool on) {
  if (on == full_screen_) return;
  full_screen_ = on;
  StoreFullScreen(store_, on);
  Apply();
}

void Display::Shown(QWidget& window) {
  if (IsHost(window)) return;
  LearnFrame(window);
  if (!IsMain(window)) return;
  std::erase_if(mains_, [](const Main& main) { return !main.window; });
  auto it = std::find_if(mains_.begin(), mains_.end(),
                         [&](const Main& main) { return main.window == &window; });
  if (it == mains_.end()) mains_.push_back({&window, std::nullopt});
  // The frame is known once the window system has put the shown window on the screen.
  QMetaObject::invokeMethod(
      this,
      [this, shown = QPointer<QWidget>(&window)] {
        if (shown) LearnFrame(*shown);
      },
      Qt::QueuedConnection);
  // A window that opens in full screen is taken in once it has finished showing itself.
  if (shown_full_) ApplyLater();
}

void Display::ApplyLater() {
  QMetaObject::invokeMethod(
      this, [this] { Apply(); }, Qt::QueuedConnection);
}

void Display::Apply() {
  if (applying_) return;
  // The game's windows change hands only while no dialog stands over them.
  if (full_screen_ != shown_full_ && DialogOpen()) {
    pending_ = true;
    return;
  }
  pending_ = false;
  applying_ = true;
  std::erase_if(mains_, [](const Main& main) { return !main.window; });
  if (full_screen_ && !shown_full_) {
    for (Main& main : mains_) {
      if (HostOf(*main.window) || !main.window->isVisible() || !main.window->screen()) continue;
      main.windowed_corner =
          ToPlatformPoint(*main.window->screen(), main.window->mapToGlobal(QPoint()));
    }
  }
  shown_full_ = full_screen_;
  for (QScreen* screen : QGuiApplication::screens()) SetScreenRatio(*screen, FactorOn(*screen));
  if (shown_full_) {
    for (Main& main : mains_)
      if (!HostOf(*main.window) && main.window->isVisible()) Host(main);
  } else {
    UnhostAll();
  }
  applying_ = false;
}

void Display::Host(Main& main) {
  if (!host_) {
    QScreen* screen = main.window->screen() ? main.window->screen() : CurrentScreen();
    host_ = new FullScreenHost(*screen);
  }
  host_->Take(*main.window);
}

void Display::UnhostAll() {
  if (!host_) return;
  for (QWidget* window : host_->Held()) {
    auto main = std::find_if(mains_.begin(), mains_.end(),
                             [&](const Main& m) { return m.window == window; });
    QScreen* screen = host_->screen();
    QPoint corner;
    if (main != mains_.end() && main->windowed_corner && screen) {
      corner = FromPlatformPoint(*screen, *main->windowed_corner);
      main->windowed_corner.reset();
    } else if (screen) {
      // It opened full screen: in the middle of the screen.
      QRect client(QPoint(), window->size());
      client.moveCenter(screen->availableGeometry().center());
      corner = client.topLeft();
    }
    host_->Release(*window, corner);
  }
  // Never reached from inside the host's own handling of an event: the keys act through queued
  // calls.
  delete host_.data();
  host_ = nullptr;
}

}  // namespace kw
