#pragma once

#include "game.h"
#include "platform/gdi/surface.h"
#include "platform/time/clock.h"
#include "platform/widgets/widgets.h"
#include "scenario/chapter_runner.h"
#include "scenario/commands.h"
#include "scenario/form1_listener.h"
#include "scenario/message_window.h"
#include "stage/stage.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace kw {

// The game window: the stage at the top, the message area beneath it and, out of sight, four
// timers and a hidden button. It is the place where the stage, the message window and the
// chapter runner meet: it reads the chapter's scenario file line by line, runs each line's
// command, and moves from chapter to chapter.
class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(Game& game, QWidget* parent = nullptr);
  ~Form1() override;

  // The chapter runner.
  void OpenChapter(int chapter);
  void Advance();
  // Executes one scenario line: 1 stops the reading, 0 goes on.
  int16_t RunCommand(const QString& line);
  // Shows one message payload in the message area, taken apart once: the message as shown,
  // for the listener to hear of.
  ShownMessage ShowMessage(const QString& payload);

  // The commands, as the dispatcher's table names them.
  void Pause(const Argument& a);
  void PlaySoundFile(const Argument& a);
  void ShowBackground(const Argument& a);
  void ShowEventPicture(const Argument& a);
  void ShowCharacter(const Argument& a);
  void ShowMessageAndWait(const Argument& a);
  void ShowMessageAndGoOn(const Argument& a);
  void ClearStage(const Argument& a);
  void LoadSprites(const Argument& a);
  void AskHeroName(const Argument& a);
  void ShowChapterTitle(const Argument& a);
  void HideChapterTitle(const Argument& a);

  // Handlers.
  void Form_Load();
  void Form_Unload();
  void Form_KeyDown(int KeyCode, int Shift);
  void lbl_Next_Click();
  void main_Click();
  void Command1_Click();
  void tm_Start_Timer();
  void tm_Auto_Timer();
  void tm_Wait_Timer();
  void tm_Next_Timer();

  // True once the window has been closed: whatever is still running in it stops.
  bool Unloaded() const { return unloaded_; }
  // How often Advance is running right now; never more than once.
  int AdvanceDepth() const { return advance_depth_; }
  // The chapter being read: its file and the line read last.
  const ChapterRunner& Runner() const { return runner_; }
  // Whether the display settings dialog is open over this window.
  bool SettingsDialogOpen() const { return settings_dialog_ && settings_dialog_->isVisible(); }

  // Who hears what happens in this window; nobody by default.
  void SetListener(Form1Listener* listener) { listener_ = listener; }

  // The stage with its layers, and the message area's typewriter with its text surface.
  Stage stage;
  MessageWindow message;

  // The controls.
  PictureBox* main;
  ClickLabel* lbl_Chapter;
  ClickLabel* huki;
  QLabel* Label2;
  QLabel* msg0;
  PictureBox* msg1;
  ClickLabel* lbl_Next;
  QWidget* pic_end;
  QLabel* Label3;
  QLabel* Label1;
  QPushButton* Command1;

  Timer tm_Start;
  Timer tm_Auto;
  Timer tm_Wait;
  Timer tm_Next;
  // Every timer of the window: what stops them all stops these.
  std::array<Timer*, 4> Timers() { return {&tm_Start, &tm_Auto, &tm_Wait, &tm_Next}; }

  // While true, key presses reach Form_KeyDown; otherwise they are discarded.
  bool KeyPreview = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  // The chapter-end steps after the last line of a file.
  void EndChapter();
  // Shows the display settings dialog modally, unless it is open already.
  void ShowSettingsDialog();
  // tm_Auto's interval from msg_Timer, in 16-bit milliseconds.
  void SetAutoInterval();
  // Lets pending events run; false when the window was closed meanwhile.
  bool DoEvents();

  // Reads the lines before `line` at once, each as its command catches up; false when the
  // reading cannot go on from there (the chapter ended or the window closed).
  bool CatchUp(int line);
  void CatchUpLine(const QString& line);
  // The message at the line read last, from its fields (a speaker at least) with the hero's name
  // in place.
  ShownMessage Shown(const MessageParts& shown, bool caught_up) const;
  // Tells the listener of a message.
  void TellShown(const ShownMessage& heard);
  // Whether the listener asks for hurry: no typing pauses, no waiting sounds.
  bool Hurrying() const { return listener_ && listener_->Hurry(); }

  Game& game_;
  ChapterRunner runner_;
  bool unloaded_ = false;
  QPointer<QWidget> settings_dialog_;
  bool centred_ = false;
  int advance_depth_ = 0;
  Form1Listener* listener_ = nullptr;
};

}  // namespace kw
