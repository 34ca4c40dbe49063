#include "port/comforts/comforts.h"

#include "menus/form0.h"
#include "platform/tool_command_line.h"
#include "platform/widgets/event_watch.h"
#include "platform/widgets/widgets.h"
#include "port/comforts/comforts_menu.h"
#include "port/comforts/held_timers.h"
#include "port/display/display.h"
#include "port/input/comfort_keys.h"
#include "port/input/gamepad_keys.h"
#include "port/input/title_keys.h"
#include "port/look_up/backlog_look_up.h"
#include "port/look_up/backlog_readings.h"
#include "port/saves/moment_rows.h"
#include "port/saves/new_game_warning.h"
#include "port/saves/save_failure_notice.h"
#include "port/saves/slot_panel.h"
#include "port/saves/title_quick_load.h"
#include "scenario/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

namespace kw {

Comforts::Comforts(Game& game) : game_(game), data_(std::make_shared<PlayerData>()) {
  InstallAccessibility();
  TellSaveFailures(game.sys.store);
}

void Comforts::SetUserFiles(std::unique_ptr<UserFiles> files) {
  data_ = std::make_shared<PlayerData>(std::move(files));
}

void Comforts::GameWindowMade(Form1& window) {
  ReadTranslation();
  if (feed_) feed_->SetHeroName(&game_.settings.chara_Name);
  auto* port = new GameWindowComforts(window, game_, data_, display_, PlayedTranslation(), feed_);
  window.SetListener(port);
  if (open_at_) port->moments.GoWhenOpened(*open_at_);
  open_at_.reset();
}

QPoint Comforts::FrameOffsetOf(const QWidget& window) const {
  return display_ ? display_->FrameOffsetOf(window) : FrameOffset(window);
}

bool Comforts::NewGameMayBegin(Form0& title) {
  return NewGameMayReplaceProgress(game_, title);
}

void Comforts::ReadTranslation() {
  if (translation_read_) return;
  translation_read_ = true;
  translation_ =
      LoadPlayerTranslation(game_, [](const QString& warning) { PrintLine(stderr, warning); });
  if (translation_) windows_translated_ = TranslateWindowsAsShown(*translation_);
}

void Comforts::LoadAtTitle(Form0& title) {
  const auto place = QuickSaveToOpen(game_, data_->saves, title);
  if (!place) return;
  open_at_ = place;
  {
    Form1 window(game_);
    game_.sys.clock.ShowModal(window);
  }
  open_at_.reset();
  // Back at the title, the progress and the settings are the stored ones, as after any game.
  title.Form_Load();
}

void Comforts::TitleMade(Form0& title) {
  // Before the title menu is shown, so its words and boxes are translated too.
  ReadTranslation();
  new TitleKeys(title);
  new TitleQuickLoad(title, [this, &title] { LoadAtTitle(title); });
  if (!use_gamepads_ || gamepads_) return;
  // The title menu is on the screen before anything of the gamepads is looked for.
  gamepads_ = new GamepadKeys(game_.sys.clock, &title);
  WatchEvent(
      title, QEvent::Paint,
      [keys = gamepads_] { QTimer::singleShot(0, keys, [keys] { keys->WatchForGamepads(); }); },
      Watching::kOnce);
}

GameWindowComforts::GameWindowComforts(Form1& window, Game& game, std::shared_ptr<PlayerData> data,
                                       Display* display, const Translation* translation,
                                       TextFeed* text_feed)
    : QObject(&window),
      backlog(window, game.sys.clock),
      skip(window, game.sys.clock),
      resume(window, game),
      reader(window),
      translated(window, game, translation),
      feed(text_feed),
      moments(window, game, data->saves),
      look_up(window, game.sys.clock, game.settings, translation == nullptr),
      readings(game.sys.store),
      window_(window),
      game_(game),
      data_(std::move(data)),
      display_(display),
      text_feed_(text_feed),
      message_readings_(new MessageReadings(window, game.settings, readings)) {
  backlog.SetOpened([this, &game](BacklogPanel& panel) {
    new BacklogLookUp(panel, game.sys.clock, game.settings);
    if (readings.On()) new BacklogReadings(panel, game.sys.clock, game.settings.chara_Name);
  });
  skip.SetStopped([this] {
    resume.SkipStopped();
    reader.HurryEnded();
    feed.HurryEnded();
    data_->read.Flush();
  });
  moments.SetLeaving([this] { skip.Stop(); });
  // A dialog or the name entry taking the keyboard stops skipping, as does another program.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    skip.FocusMoved(now, reader.HoldsKeyboard(now));
  });
}

GameWindowComforts::~GameWindowComforts() = default;

GameWindowComforts* ComfortsOf(const Form1& window) {
  return window.findChild<GameWindowComforts*>(QString(), Qt::FindDirectChildrenOnly);
}

int GameWindowComforts::ChapterOpened(int chapter) {
  skip.Stop();
  look_up.Close();
  backlog.Clear();
  translated.ChapterOpened(chapter);
  chapter_ = chapter;
  moments.ChapterOpened(chapter);
  if (const int line = moments.TakeLineToGoTo(chapter)) {
    resume.ChapterOpenedAt(chapter);
    return line;
  }
  return resume.ChapterOpened(chapter);
}

std::optional<MessageInstead> GameWindowComforts::ShownInstead(int line,
                                                               const QStringList& written) {
  // Skip that passes only what was read stops at the first message not read yet, once it is
  // whole: the screen reader and the text feed then give that message, as at any stop.
  if (chapter_ >= 0) {
    const bool seen = data_->read.Seen(chapter_, line, written);
    stop_at_shown_ = !seen && skip.On() && SkipsReadOnly(game_.sys.store);
    data_->read.Mark(chapter_, line, written);
  }
  look_up.MessageComing();
  const std::optional<MessageInstead> instead = translated.ShownInstead(line, written);
  // A translation's message is laid out as it is: the readings are the story's.
  std::optional<MessageInstead> spaced =
      message_readings_->ShownInstead(instead ? QStringList() : written);
  look_up.SetSpaced(message_readings_->Spaced());
  return instead ? instead : spaced;
}

void GameWindowComforts::MessageShown(const ShownMessage& message) {
  // The backlog and the screen reader give what the player read; the feed gives the message as
  // written, for dictionary tools.
  const ShownMessage read = message.AsRead();
  backlog.Add(read);
  resume.MessageShown(message, skip.On());
  moments.MessageShown(message);
  // What resume reads again on the way to its place was seen before.
  if (message.caught_up) return;
  translated.MessageWhole();
  message_readings_->MessageWhole();
  // Before the reader, which reads the message only from where the keyboard was.
  look_up.MessageShown(read);
  reader.MessageShown(read, skip.On());
  feed.MessageShown(message, skip.On());
  if (std::exchange(stop_at_shown_, false)) skip.Stop();
  // What was read is written when the player stops at a message, not at each one skipped.
  if (message.waits && !skip.On()) data_->read.Flush();
}

void GameWindowComforts::ChapterEnded(int chapter) {
  // The chapter's place is forgotten before skip stops, so skip keeps none of it on the way out.
  resume.ChapterEnded(chapter);
  skip.Stop();
  // After skip has had its last message read.
  reader.ChapterEnded();
  chapter_ = -1;
  data_->read.Flush();
}

void GameWindowComforts::WindowClosing() {
  skip.Stop();
  look_up.Close();
  backlog.Close();
  resume.WindowClosing();
  data_->read.Flush();
}

void GameWindowComforts::KeyPressed(QKeyEvent& event, bool taken_by_game) {
  skip.KeyPressed(event);
  if (look_up.KeyPressed(event, taken_by_game)) return;
  if (taken_by_game) return;
  translated.KeyPressed(event);
  if (Backlog::OpensOn(event)) OpenBacklog();
  if (IsKeyOf(Comfort::kOpenMenu, event)) OpenMenu();
  if (event.isAutoRepeat()) return;
  if (IsKeyOf(Comfort::kQuickSave, event)) moments.Save(SaveSlots::kQuick);
  if (IsKeyOf(Comfort::kQuickLoad, event)) moments.Load(SaveSlots::kQuick);
  if (IsKeyOf(Comfort::kStepBack, event)) moments.StepBack(backlog.Messages());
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
  std::optional<bool> slots_saving;
  {
    HeldTimers held(window_);
    ComfortsMenu menu(display_, text_feed_, &window_, &readings);
    AddMomentRows(menu, game_.sys.store, [&](bool saving) {
      slots_saving = saving;
      menu.hide();
    });
    menu.show();
    game_.sys.clock.ShowModal(menu);
  }
  if (slots_saving) OpenSlots(*slots_saving);
  moments.GoWhenFree();
}

void GameWindowComforts::OpenSlots(bool saving) {
  if (window_.Unloaded()) return;
  std::optional<int> to_load;
  {
    HeldTimers held(window_);
    SlotPanel panel(saving, data_->saves, moments, game_, &window_);
    panel.show();
    game_.sys.clock.ShowModal(panel);
    to_load = panel.ChosenToLoad();
  }
  // Once the held timers are back, the reading goes to the moment from its chapter's start.
  if (to_load) moments.Load(*to_load);
}

void GameWindowComforts::OpenBacklog() {
  skip.Stop();
  look_up.Close();
  backlog.Open();
  if (const auto back_to = backlog.TakeChosen())
    moments.GoTo({chapter_, back_to->line, game_.settings.chara_Name, {}});
}

}  // namespace kw
