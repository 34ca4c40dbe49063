#include "menus/form3.h"

#include "platform/gdi/fonts.h"
#include "platform/widgets/widgets.h"
#include "settings/story.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <array>
#include <limits>

namespace kw {

namespace {

void BlackOnWhite(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  widget->setPalette(palette);
}

// The input a modal window takes away from the windows beneath it.
bool IsPlayerInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

Form3::Form3(Game& game, QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint), game_(game) {
  setWindowTitle(QStringLiteral("Form3"));
  setFixedSize(419, 49);
  BlackOnWhite(this);
  setAutoFillBackground(true);

  // Invisible on the white strip; it holds the focus when the strip opens, so the player clicks
  // into the text box or presses Tab before typing.
  Picture1 = new QWidget(this);
  Picture1->setGeometry(56, 32, 17, 17);
  Picture1->setFocusPolicy(Qt::StrongFocus);

  Label4 = new QLabel(QStringLiteral("彼の名前を入力してください"), this);
  Label4->setGeometry(0, 0, 193, 17);
  Label4->setFont(GameFont(kPGothic, 12));
  Label4->setFocusPolicy(Qt::NoFocus);

  // The text box takes Japanese through the desktop's input method, as every QLineEdit does;
  // while the method composes, it keeps Enter and Space to itself.
  Text1 = new QLineEdit(this);
  Text1->setGeometry(208, 16, 145, 25);
  Text1->setFont(GameFont(kPGothic, 12));
  Text1->setMaxLength(std::numeric_limits<int>::max());

  Command2 = new QPushButton(QStringLiteral("OK"), this);
  Command2->setGeometry(368, 16, 41, 25);
  // Not a default button: Enter in the text box does nothing. Enter or Space on the focused
  // button presses it, as on any button.
  Command2->setAutoDefault(true);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  setTabOrder(Picture1, Text1);
  setTabOrder(Text1, Command2);
  NameForReaders();
}

void Form3::NameForReaders() {
  // A screen reader speaks what takes the keyboard: the picture that holds it when the strip
  // opens, and the text box, both by the prompt, in the words the strip shows.
  const QString prompt = Label4->text();
  for (QWidget* control : {Picture1, static_cast<QWidget*>(Text1)}) {
    control->setAccessibleName(prompt);
    control->setAccessibleDescription(prompt);
  }
}

Form3::~Form3() {
  if (shielding_) qApp->removeEventFilter(this);
}

void Form3::PlaceOver(const QWidget& window) {
  const QPoint offset(107, 433);
  if (isWindow()) {
    move(window.frameGeometry().topLeft() + offset);
    return;
  }
  // A child is placed in the client area, which lies inside the window's frame.
  const QPoint frame = game_.port ? game_.port->FrameOffsetOf(window) : FrameOffset(window);
  move(parentWidget()->mapFrom(&window, offset - frame));
}

void Form3::Command2_Click() {
  const QString text = Text1->text();
  const QString name = NameOrDefault(text);
  game_.settings.chara_Name = name;
  WriteCharaName(game_.sys.store, name);
  close();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
  if (!IsPlayerInput(event->type())) return false;
  // A click outside the strip is stopped before its window hands it on, so it neither reaches a
  // control nor moves the focus out of the strip.
  if (watched == window()->windowHandle()) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::Wheel)
      return false;
    const QPoint at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
    return !QRect(mapTo(window(), QPoint(0, 0)), size()).contains(at);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window()) return false;
  return widget != this && !isAncestorOf(widget);
}

bool Form3::focusNextPrevChild(bool next) {
  if (isWindow()) return QWidget::focusNextPrevChild(next);
  const std::array<QWidget*, 3> chain = {Picture1, Text1, Command2};
  const int count = static_cast<int>(chain.size());
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (chain[i]->hasFocus() || chain[i] == window()->focusWidget()) at = i;
  chain[(at + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason
                                                              : Qt::BacktabFocusReason);
  return true;
}

void Form3::keyPressEvent(QKeyEvent* event) {
  // Keys the controls leave (Enter and Escape in the text box) end here and never reach the game
  // window beneath.
  event->accept();
}

void Form3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!isWindow() && !shielding_) {
    qApp->installEventFilter(this);
    shielding_ = true;
    focus_before_ = window()->focusWidget();
  }
  NameForReaders();
  Picture1->setFocus(Qt::OtherFocusReason);
}

void Form3::hideEvent(QHideEvent* event) {
  if (shielding_) {
    qApp->removeEventFilter(this);
    shielding_ = false;
    if (focus_before_) focus_before_->setFocus(Qt::OtherFocusReason);
  }
  QWidget::hideEvent(event);
}

}  // namespace kw
