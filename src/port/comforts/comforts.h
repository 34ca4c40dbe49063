#pragma once

#include "game.h"
#include "platform/files/user_files.h"
#include "port/feed/text_feed.h"
#include "port/language/translated_play.h"
#include "port/look_up/message_look_up.h"
#include "port/look_up/message_readings.h"
#include "port/look_up/readings.h"
#include "port/reading/backlog.h"
#include "port/reading/skip.h"
#include "port/saves/moments.h"
#include "port/saves/player_data.h"
#include "port/saves/resume.h"
#include "port/screen_reader/accessibility.h"
#include "scenario/form1_listener.h"

#include <QObject>

namespace kw {

class Display;
class GamepadKeys;

// What a reader of the genre expects beyond the described game, on keys, gestures and store
// sections the game gives no meaning to: the backlog (wheel up or Page Up), skip (Ctrl held),
// resume (the section "resume" of the store), a warning before a new game replaces the progress,
// the title menu by keyboard, the message area read by screen readers, and each message handed
// to the text feed when the player has switched it on. The program makes one and hands it to
// the game as its port; every game window then gets its own GameWindowComforts.
class Comforts final : public PortHooks {
 public:
  explicit Comforts(Game& game);
  // The display the comforts menu chooses the zoom and the full screen of; without one it
  // offers neither.
  void SetDisplay(Display* display) { display_ = display; }
  // The text feed each game window hands its messages to, and the comforts menu switches;
  // without one there is none.
  void SetTextFeed(TextFeed* feed) { feed_ = feed; }
  // The folder the saved moments and the messages read are kept in; without one they are kept
  // in memory for the run.
  void SetUserFiles(std::unique_ptr<UserFiles> files);
  PlayerData& Data() { return *data_; }
  // Gamepads play the game too: once the title menu has first been painted, the comforts look
  // for one (GamepadKeys).
  void UseGamepads() { use_gamepads_ = true; }
  GamepadKeys* Gamepads() const { return gamepads_; }
  // The translation played, read when the first game window is made; none plays the story as
  // written.
  const Translation* PlayedTranslation() const { return translation_ ? &*translation_ : nullptr; }

  void GameWindowMade(Form1& window) override;
  bool NewGameMayBegin(Form0& title) override;
  void TitleMade(Form0& title) override;
  QPoint FrameOffsetOf(const QWidget& window) const override;

 private:
  // Reads the player's translation, once.
  void ReadTranslation();
  // F9 at the title menu: the game window opens at the quick slot's moment.
  void LoadAtTitle(Form0& title);

  Game& game_;
  Display* display_ = nullptr;
  TextFeed* feed_ = nullptr;
  bool use_gamepads_ = false;
  GamepadKeys* gamepads_ = nullptr;
  bool translation_read_ = false;
  std::optional<Translation> translation_;
  // Goes before the translation it reads.
  std::unique_ptr<QObject> windows_translated_;
  std::shared_ptr<PlayerData> data_;
  // The place the next game window opens at.
  std::optional<ReadingPlace> open_at_;
};

// The comforts of one game window, listening to it; they live as long as the window.
class GameWindowComforts final : public QObject, public Form1Listener {
  Q_OBJECT
 public:
  GameWindowComforts(Form1& window, Game& game, std::shared_ptr<PlayerData> data,
                     Display* display = nullptr, const Translation* translation = nullptr,
                     TextFeed* text_feed = nullptr);
  ~GameWindowComforts() override;

  int ChapterOpened(int chapter) override;
  std::optional<MessageInstead> ShownInstead(int line, const QStringList& written) override;
  QString HeroNameCaughtUp(const QString& stored) override {
    return moments.HeroNameCaughtUp(stored);
  }
  void MessageShown(const ShownMessage& message) override;
  void ChapterEnded(int chapter) override;
  void WindowClosing() override;
  void KeyPressed(QKeyEvent& event, bool taken_by_game) override;
  void KeyReleased(QKeyEvent& event) override;
  void WheelTurned(QWheelEvent& event) override;
  bool Hurry() const override { return skip.On(); }

  Backlog backlog;
  Skip skip;
  Resume resume;
  MessageReader reader;
  TranslatedPlay translated;
  WindowFeed feed;
  Moments moments;
  MessageLookUp look_up;
  Readings readings;

 private:
  void OpenBacklog();
  void OpenMenu();
  // The slot panel, to save or to load.
  void OpenSlots(bool saving);

  Form1& window_;
  Game& game_;
  std::shared_ptr<PlayerData> data_;
  Display* display_;
  TextFeed* text_feed_;
  int chapter_ = -1;
  // The message being shown is the first one not read yet that skip reaches.
  bool stop_at_shown_ = false;
  // Lies over the message area, which owns it.
  MessageReadings* message_readings_;
};

// The comforts listening to `window`, or null when it plays without them.
GameWindowComforts* ComfortsOf(const Form1& window);

}  // namespace kw
