#include "menus/form2.h"

#include "menus/assets.h"

#include "platform/errors/runtime_error.h"
#include "settings/numbers.h"

#include "platform/widgets/widgets.h"
#include "window_look.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace kw {

const QString Form2::kSample = QStringLiteral("メッセージはこのように表示されます");
const QString Form2::kAtOnce = QStringLiteral("メッセージを一度に全部表示します");
const QString Form2::kManual = QStringLiteral(
    "エンターまたはスペースキーの押下\n"
    "もしくはメッセージ右下に表示される▼をクリックして次のメッセージを表示します");
const QString Form2::kAuto = QStringLiteral("指定秒数が経過すると次のメッセージを表示します");

Form2::Form2(Game& game, QWidget* parent)
    : FramedWindow(QSize(300, 300), Qt::Dialog, parent),
      game_(game),
      keyboard_preview_(game.sys.clock, [this] {
        Label4->setText(kSample.left(++previewed_));
        if (previewed_ >= kSample.size()) keyboard_preview_.SetEnabled(false);
      }) {
  // The brown paper, or its plain tone should the picture be missing.
  client()->SetBackColor(kDialogBrown);
  client()->SetPicture(AssetPicture(QStringLiteral("paper.png")));
  BuildLayout();
  NameOptionsForReaders();
  Form_Load();
}

Form2::~Form2() = default;

void Form2::Form_Load() {
  const PlaySettings& s = game_.settings;
  // Values outside the dialog's choices can only come from an edited store; the dialog cannot
  // show them and the game ends with the report.
  ErrorScope scope(QStringLiteral("the display settings dialog, msg_Speed=%1 msg_Type=%2 "
                                  "msg_Timer=%3 snd_Use=%4")
                       .arg(s.msg_Speed)
                       .arg(s.msg_Type)
                       .arg(s.msg_Timer)
                       .arg(s.snd_Use));
  if (s.msg_Speed < 0 || s.msg_Speed > 3)
    RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("Option1(%1)").arg(s.msg_Speed));
  Option1[s.msg_Speed]->setChecked(true);
  if (s.msg_Type < 0 || s.msg_Type > 1)
    RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("Option2(%1)").arg(s.msg_Type));
  Option2[s.msg_Type]->setChecked(true);
  lbl_Interval->setText(IntegerText(s.msg_Timer));
  if (s.msg_Timer < VScroll1->minimum() || s.msg_Timer > VScroll1->maximum())
    RaiseError(ErrorKind::InvalidArgument,
               QStringLiteral("VScroll1.Value = %1, outside 1 to 10").arg(s.msg_Timer));
  VScroll1->setValue(s.msg_Timer);
  Option3[s.snd_Use != 0 ? 0 : 1]->setChecked(true);
}

void Form2::VScroll1_Change() {
  lbl_Interval->setText(IntegerText(VScroll1->value()));
}

void Form2::Command1_Click() {
  PlaySettings& s = game_.settings;
  s.msg_Speed = Option1[0]->isChecked()   ? 0
                : Option1[1]->isChecked() ? 1
                : Option1[2]->isChecked() ? 2
                                          : 3;
  s.msg_Type = Option2[0]->isChecked() ? 0 : 1;
  s.msg_Timer = CInt16(lbl_Interval->text());
  s.snd_Use = Option3[0]->isChecked() ? 1 : 0;
  SaveSettings(s, game_.sys.store);
  close();
}

void Form2::Option1_MouseMove(int Index) {
  if (preview_Busy == 1) return;
  if (Index == 3) {
    Label4->setText(kAtOnce);
    return;
  }
  if (Index < 0 || Index > 2) return;

  Label4->clear();
  preview_Busy = 1;
  // The same pause per character as the message window at this speed.
  const int pause = TypingPause(static_cast<int16_t>(Index));
  const QPointer<Form2> alive(this);
  for (qsizetype i = 1; i <= kSample.size(); ++i) {
    Label4->setText(kSample.left(i));
    game_.sys.clock.Sleep(pause);
    game_.sys.clock.DoEvents();
    if (!alive) return;
    // OK closed the dialog meanwhile: the rest of the sentence is dropped with its pauses, so the
    // opener goes on at once and nothing is drawn into the closed dialog.
    if (!isVisible()) break;
  }
  preview_Busy = 0;
}

void Form2::Option2_MouseMove(int Index) {
  Label4->setText(Index == 0 ? kManual : kAuto);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* option = qobject_cast<QRadioButton*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (option && (key->modifiers() & ~Qt::KeypadModifier) == 0 && ArrowKey(option, key->key()))
      return true;
  }
  if (event->type() == QEvent::MouseMove) {
    keyboard_preview_.SetEnabled(false);
    Explain(watched);
  }
  // The keyboard reaching an option explains it as the pointer does, once the focus has moved:
  // a speed's preview waits for nothing of the key that moved it.
  // (Not as the dialog opens or is given the keyboard back by the desktop.)
  const auto reason = event->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(event)->reason()
                                                       : Qt::OtherFocusReason;
  if (!opening_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
    QMetaObject::invokeMethod(
        this, [this, option = QPointer<QObject>(watched)] { ExplainToKeyboard(option); },
        Qt::QueuedConnection);
  }
  return FramedWindow::eventFilter(watched, event);
}

void Form2::ExplainToKeyboard(QObject* watched) {
  if (preview_Busy == 1) return;
  keyboard_preview_.SetEnabled(false);
  for (int i = 0; i < 3; ++i) {
    if (watched != Option1[i]) continue;
    Label4->clear();
    previewed_ = 0;
    keyboard_preview_.SetInterval(TypingPause(static_cast<int16_t>(i)));
    keyboard_preview_.SetEnabled(true);
    return;
  }
  Explain(watched);
}

void Form2::Explain(QObject* watched) {
  for (int i = 0; i < static_cast<int>(Option1.size()); ++i)
    if (watched == Option1[i]) Option1_MouseMove(i);
  for (int i = 0; i < static_cast<int>(Option2.size()); ++i)
    if (watched == Option2[i]) Option2_MouseMove(i);
}

}  // namespace kw
