#pragma once

#include "game.h"
#include "menus/framed_window.h"
#include "platform/time/clock.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kw {

// The display settings dialog: typing speed, manual or automatic advance with its interval, and
// sound. It shows the current settings, explains the choices while the pointer moves over them
// or the keyboard reaches them (previewing the three timed speeds) and, on OK, takes the choices
// over and stores them. OK is its only way out; a closing by the window system changes and stores
// nothing.
class Form2 : public FramedWindow {
  Q_OBJECT
 public:
  explicit Form2(Game& game, QWidget* parent = nullptr);
  ~Form2() override;

  // Handlers.
  void Form_Load();
  void VScroll1_Change();
  void Command1_Click();
  void Option1_MouseMove(int Index);
  void Option2_MouseMove(int Index);

  // 1 while a speed preview writes out the sample sentence.
  int16_t preview_Busy = 0;

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;  // the explanation area
  // Indexed by msg_Speed: 0 "速い", 1 "普通", 2 "遅い", 3 "最速" (shown leftmost).
  std::array<QRadioButton*, 4> Option1;
  QWidget* Frame2;
  std::array<QRadioButton*, 2> Option2;  // 0 manual, 1 automatic
  QLabel* lbl_Interval;
  QScrollBar* VScroll1;
  QWidget* Frame1;
  std::array<QRadioButton*, 2> Option3;  // 0 sound on, 1 off
  QPushButton* Command1;

  // What the explanation area says.
  static const QString kSample;
  static const QString kAtOnce;
  static const QString kManual;
  static const QString kAuto;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void SetTabOrder();
  // The option sets, each one group with exactly one button chosen, in their tab order.
  std::array<std::vector<QRadioButton*>, 3> Groups() const;
  // The controls that can take the focus, in the tab order.
  std::vector<QWidget*> TabOrder() const;
  // The controls Tab visits, in the tab order: of an option set only its chosen button.
  std::vector<QWidget*> TabStops() const;
  // An arrow key on an option button chooses the next or the previous button of its own set.
  bool ArrowKey(QRadioButton* option, int key);
  // Names each option for screen readers with its set's caption.
  void NameOptionsForReaders();
  // What the explanation area says of the option at `watched`, as the pointer over it has it.
  void Explain(QObject* watched);
  // The same for the option the keyboard has reached; a speed's preview is typed by a timer, so
  // the dialog answers the keyboard and a screen reader meanwhile.
  void ExplainToKeyboard(QObject* watched);

  Game& game_;
  // While the dialog puts the keyboard on its first stop as it opens.
  bool opening_ = false;
  Timer keyboard_preview_;
  qsizetype previewed_ = 0;
};

}  // namespace kw
