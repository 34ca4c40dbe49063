#include "port/input/title_keys.h"

#include "menus/form0.h"
#include "menus/form5.h"
#include "menus/picture_button.h"
#include "port/input/comfort_keys.h"
#include "port/screen_reader/accessibility.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace kw {

namespace {

// A dotted rectangle round the marked button, as a desktop draws the focus; it takes no clicks.
class FocusMark : public QWidget {
 public:
  // How far the widget reaches beyond the rectangle it draws.
  static constexpr int kInset = 1;

  explicit FocusMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    QPen pen(QColor(64, 32, 16));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter.setPen(pen);
    // A pixel inside its edges: at a zoom that puts the widget's edges between device pixels,
    // a line on the edge itself is clipped away.
    painter.drawRect(rect().adjusted(kInset, kInset, -1 - kInset, -1 - kInset));
  }
};

std::array<PictureLabel*, 5> Buttons(const Form0& title) {
  return {title.pic_new[0], title.pic_load[0], title.pic_end[0], title.pic_info[0],
          title.pic_aboutnn[0]};
}

}  // namespace

TitleKeys::TitleKeys(Form0& title) : QObject(&title), title_(title) {
  QWidget& buttons = *title.pic_new[0]->parentWidget();
  mark_ = new FocusMark(&buttons);
  // A screen reader finds the buttons shown, not the highlights kept for the pointer.
  HideFromReaders(*mark_);
  ListShownChildrenOnly(buttons);
  ListShownChildrenOnly(title);
  qApp->installEventFilter(this);
}

TitleKeys::~TitleKeys() {
  qApp->removeEventFilter(this);
}

PictureLabel* TitleKeys::Marked() const {
  return marked_ < 0 ? nullptr : Buttons(title_)[marked_];
}

bool TitleKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto& key = *static_cast<QKeyEvent*>(event);
  auto* target = static_cast<QWidget*>(watched);
  // Within the title menu, also while a full screen holds it as a control.
  if (target == &title_ || title_.isAncestorOf(target)) return TitleKey(key);
  QWidget* window = target->window();
  // The profile page: Enter and Escape close it, as its button does.
  if (auto* page = qobject_cast<Form5*>(window)) {
    // Enter on the focused button is the button's own.
    const bool buttons_own = page->focusWidget() == page->Command1 && key.key() != Qt::Key_Escape;
    if (ComfortOf(KeyPlace::kProfilePage, key) && !buttons_own) {
      page->Command1->click();
      return true;
    }
  }
  return false;
}

bool TitleKeys::TitleKey(QKeyEvent& event) {
  const std::optional<Comfort> comfort = ComfortOf(KeyPlace::kTitleMenu, event);
  if (!comfort) return false;
  switch (*comfort) {
    case Comfort::kTitleNext:
      Move(1);
      return true;
    case Comfort::kTitleBack:
      Move(-1);
      return true;
    case Comfort::kTitlePress:
      if (event.isAutoRepeat()) return true;
      Press();
      return true;
    default:
      return false;
  }
}

void TitleKeys::Move(int step) {
  const std::array<PictureLabel*, 5> buttons = Buttons(title_);
  const int count = static_cast<int>(buttons.size());
  // The first key marks the first button going forwards, the last going backwards.
  int at = marked_ < 0 ? (step > 0 ? count - 1 : 0) : marked_;
  for (int tried = 0; tried < count; ++tried) {
    at = (at + step + count) % count;
    if (!buttons[at]->isHidden()) break;
  }
  marked_ = at;
  ShowMark();
}

void TitleKeys::ShowMark() {
  PictureLabel* button = Marked();
  if (!button) return;
  // Two pixels round the button.
  const int out = 2 + FocusMark::kInset;
  mark_->setGeometry(button->geometry().adjusted(-out, -out, out, out));
  mark_->show();
  mark_->raise();
  button->setFocus(Qt::TabFocusReason);
}

void TitleKeys::Press() {
  PictureLabel* button = Marked();
  if (!button || button->isHidden()) {
    Move(1);
    return;
  }
  emit button->Click();
  // What the press opened has closed: the buttons shown may have changed.
  if (Marked() && Marked()->isHidden()) Move(1);
  if (Marked() && title_.isVisible()) ShowMark();
}

}  // namespace kw
