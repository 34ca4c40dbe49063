#include "lookup/look_up_panel.h"

#include "platform/gdi/fonts.h"

#include <algorithm>

namespace kw {

LookUpPanel::LookUpPanel(QWidget* window) : QLabel(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Reached by no click and no Tab: it takes the keyboard only as it opens.
  setFocusPolicy(Qt::ClickFocus);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setMargin(4);
  setFont(GameFont(kPGothic, 10));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
  QPalette look = palette();
  look.setColor(QPalette::Window, Qt::white);
  look.setColor(QPalette::WindowText, Qt::black);
  setPalette(look);
  hide();
}

void LookUpPanel::ShowBeside(const QRect& word, const QStringList& lines) {
  word_ = word;
  const QString text = lines.join(QLatin1Char('\n'));
  // A screen reader speaks what takes the keyboard, and a new name of what holds it only when
  // the toolkit tells it the name, which Qt 6.4 does not: a new text takes the keyboard anew.
  if (hasFocus() && text != this->text()) clearFocus();
  setText(text);
  setAccessibleName(text);
  const QSize area = parentWidget()->size();
  const int width = std::min({kMaxWidth, sizeHint().width(), area.width()});
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  const int x = std::clamp(word.left(), 0, std::max(0, area.width() - width));
  int y;
  if (word.top() - kGap - height >= 0) {
    y = word.top() - kGap - height;
  } else if (word.bottom() + 1 + kGap + height <= area.height()) {
    y = word.bottom() + 1 + kGap;
  } else {
    y = std::clamp(word.top(), 0, std::max(0, area.height() - height));
  }
  QRect box(x, y, width, height);
  // Where neither above nor below has room, the box goes to the side with more.
  if (box.intersects(word)) {
    const int right = area.width() - word.right() - 1 - kGap;
    box.moveLeft(right >= word.left() - kGap ? word.right() + 1 + kGap
                                             : word.left() - kGap - width);
  }
  setGeometry(box);
  raise();
  if (!isVisible()) {
    QWidget* focus = window()->focusWidget();
    had_keyboard_ = focus == this ? nullptr : focus;
    show();
  }
  setFocus(Qt::OtherFocusReason);
}

void LookUpPanel::Close() {
  if (!isVisible()) return;
  // Straight back, before hiding would hand the keyboard to the window on the way, which a
  // screen reader would name.
  if (hasFocus() && had_keyboard_ && had_keyboard_->isVisible())
    had_keyboard_->setFocus(Qt::OtherFocusReason);
  hide();
}

}  // namespace kw
