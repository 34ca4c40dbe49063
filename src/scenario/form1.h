#pragma once

#include "game.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/text_file.h"
#include "platform/widgets.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace kw {

// The game window: the stage at the top, the message area beneath it and, out of sight, the
// working surfaces, four timers and a hidden button. It reads the chapter's scenario file line by
// line and moves from chapter to chapter.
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
  // Shows one message payload in the message area.
  void ShowMessage(const QString& payload);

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
  // Whether the display settings dialog is open over this window.
  bool SettingsDialogOpen() const { return settings_dialog_ && settings_dialog_->isVisible(); }

  // The surfaces: the stage, its layers, the character pictures and the message text.
  Surface main_image{600, 400, qRgb(0, 0, 0)};
  Surface back{600, 400, qRgb(0, 0, 0)};
  Surface work{600, 400, qRgb(0, 0, 0)};
  Surface view{600, 400, qRgb(255, 255, 255)};
  std::array<std::unique_ptr<Surface>, 23> chara;
  Surface msg1_image{569, 81, qRgb(255, 255, 255)};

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

  // While true, key presses reach Form_KeyDown; otherwise they are discarded.
  bool KeyPreview = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  // The chapter-end steps after the last line of a file.
  void EndChapter();
  // Shows the display settings dialog modally, unless it is open already.
  void ShowSettingsDialog();
  // Lets pending events run; false when the window was closed meanwhile.
  bool DoEvents();

  // Commands of the dispatcher.
  void Pause(int16_t seconds);
  void PlaySoundFile(const QString& name, int flags);
  void AskHeroName();
  void ShowChapterTitle();
  // Stage commands.
  void ShowBackground(int16_t n);
  void ShowEventPicture(int16_t n);
  void ShowCharacter(int slot_x, int16_t code);
  void ClearStage();
  void LoadSprites(const QString& list);

  Game& game_;
  SequentialFile file1_;
  QString chapter_file_;
  bool unloaded_ = false;
  QPointer<QWidget> settings_dialog_;
  bool centred_ = false;
  int advance_depth_ = 0;
};

}  // namespace kw
