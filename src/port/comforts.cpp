#include "port/comforts.h"

#include "menus/form0.h"
#include "platform/tool_command_line.h"
#include "port/comfort_keys.h"
#include "port/comforts_menu.h"
#include "port/gamepad_keys.h"
#include "port/held_timers.h"
#include "port/new_game_warning.h"
#include "port/save_failure_notice.h"
#include "port/title_keys.h"
#include "scenario/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

namespace kw {

Comforts::Comforts(Game& game) : game_(game) {
  InstallAccessibility();
  TellSaveFailures(game.sys.store);
}

void Comforts::GameWindowMade(Form1& window) {
  ReadTranslation();
  window.SetListener(new GameWindowComforts(window, game_, display_, PlayedTranslation(), feed_));
}

bool Comforts::NewGameMayBegin(Form0& title) {
  return NewGameMayReplaceProgress(game_, title);
}

namespace {

// Runs `then` once, on the turn of the event loop after `window` was first painted.
class AfterFirstPaint final : public QObject {
 public:
  AfterFirstPaint(QWidget& window, std::function<void()> then)
      : QObject(&window), then_(std::move(then)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, std::move(then_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void Comforts::ReadTranslation() {
  if (translation_read_) return;
  translation_read_ = true;
  translation_ =
      LoadPlayerTranslation(game_, [](const QString& warning) { PrintLine(stderr, warning); });
  if (translation_) windows_translated_ = TranslateWindowsAsShown(*translation_);
}

void Comforts::TitleMade(Form0& title) {
  // Before the title menu is shown, so its words and boxes are translated too.
  ReadTranslation();
  new TitleKeys(title);
  if (!use_gamepads_ || gamepads_) return;
  // The title menu is on the screen before anything of the gamepads is looked for.
  gamepads_ = new GamepadKeys(game_.sys.clock, &title);
  new AfterFirstPaint(title, [keys = gamepads_] { keys->WatchForGamepads(); });
}

GameWindowComforts::GameWindowComforts(Form1& window, Game& game, Display* display,
                                       const Translation* translation, TextFeed* text_feed)
    : QObject(&window),
      backlog(window, game.sys.clock),
      skip(window, game.sys.clock),
      resume(window, game),
      reader(window),
      translated(window, game, translation),
      feed(text_feed),
      window_(window),
      game_(game),
      display_(display),
      text_feed_(text_feed) {
  skip.SetStopped([this] {
    reader.HurryEnded();
    feed.HurryEnded();
  });
  // A dialog or the name entry taking the keyboard stops skipping, as does another program.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { skip.FocusMoved(now); });
}

GameWindowComforts::~GameWindowComforts() = default;

GameWindowComforts* ComfortsOf(const Form1& window) {
  return window.findChild<GameWindowComforts*>(QString(), Qt::FindDirectChildrenOnly);
}

int GameWindowComforts::ChapterOpened(int chapter) {
  skip.Stop();
  backlog.Clear();
  translated.ChapterOpened(chapter);
  return resume.ChapterOpened(chapter);
}

void GameWindowComforts::MessageShown(const ShownMessage& message) {
  // The backlog and the screen reader give what the player read; the feed gives the message as
  // written, for dictionary tools.
  const ShownMessage read = translated.AsRead(message);
  backlog.Add(read);
  resume.MessageShown(message);
  // What resume reads again on the way to its place was seen before.
  if (message.caught_up) return;
  translated.MessageWhole();
  reader.MessageShown(read, skip.On());
  feed.MessageShown(message, skip.On());
}

void GameWindowComforts::ChapterEnded(int chapter) {
  skip.Stop();
  reader.ChapterEnded();
  resume.ChapterEnded(chapter);
}

void GameWindowComforts::WindowClosing() {
  skip.Stop();
  backlog.Close();
  resume.WindowClosing();
}

void GameWindowComforts::KeyPressed(QKeyEvent& event, bool taken_by_game) {
  skip.KeyPressed(event);
  if (taken_by_game) return;
  translated.KeyPressed(event);
  if (Backlog::OpensOn(event)) OpenBacklog();
  if (IsKeyOf(Comfort::kOpenMenu, event)) OpenMenu();
}

void GameWindowComforts::KeyReleased(QKeyEvent& event) {
  skip.KeyReleased(event);
  translated.KeyReleased(event);
}

void GameWindowComforts::WheelTurned(QWheelEvent& event) {
  if (Backlog::OpensOn(event)) OpenBacklog();
}

void GameWindowComforts::OpenMenu() {
  if (window_.Unloaded()) return;
  skip.Stop();
  HeldTimers held(window_);
  ComfortsMenu menu(display_, text_feed_, &window_);
  menu.show();
  game_.sys.clock.ShowModal(menu);
}

void GameWindowComforts::OpenBacklog() {
  skip.Stop();
  backlog.Open();
}

}  // namespace kw
