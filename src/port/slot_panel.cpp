/*
 * Draws a grid of save slots over a window and lets the player save to, load from or delete one by
 * mouse, keyboard or gamepad. A click on a slot and the choose key both end in Choose, which
 * deletes, saves or notes a slot to load, depending on the delete button and on the mode fixed at
 * construction. Loading is not done here: the panel records the slot and hides, and the choice is
 * read from it afterwards. The mark ties the input together: it follows the keyboard focus, and
 * the arrow moves start from it.
 */
#include "port/slot_panel.h"

#include "game.h"
#include "platform/fonts.h"
#include "platform/widgets.h"
#include "port/comfort_keys.h"
#include "port/moments.h"
#include "settings/story.h"
#include "window_look.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace kw {

namespace {

constexpr int kMargin = 10;
constexpr int kHeaderHeight = 24;
constexpr int kBarHeight = 26;
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 104;

// The chapter as the game's own title caption names it.
QString ChapterName(int chapter) {
  if (chapter == kEpilogue) return QStringLiteral("Epilogue");
  if (chapter == 0) return QStringLiteral("Prologue");
  return QStringLiteral("Chapter %1").arg(chapter);
}

QString TimeText(const QDateTime& saved) {
  return saved.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString MessageText(const SavedMoment& m) {
  return m.speaker.isEmpty() ? m.text : m.speaker + QStringLiteral("「") + m.text + u'」';
}

// Sends a press and then its release. sendEvent delivers before it returns, so the event can live
// on the stack.
void SendKey(QWidget& target, int key) {
  for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
  }
}

}  // namespace

SlotButton::SlotButton(int slot, QWidget* parent) : QAbstractButton(parent), slot_(slot) {
  setFocusPolicy(Qt::StrongFocus);
  setFont(GameFont(kPGothic, 9));
}

void SlotButton::Show(const SaveSlots::Held& held) {
  held_ = held;
  setAccessibleName(Words());
  update();
}

QString SlotButton::Words() const {
  const QString number = QStringLiteral("スロット%1").arg(slot_);
  switch (held_.state) {
    case SaveSlots::Held::State::kEmpty:
      return number + QStringLiteral("：空き");
    case SaveSlots::Held::State::kUnreadable:
      return number + QStringLiteral("：読めないファイル");
    case SaveSlots::Held::State::kMoment:
      break;
  }
  const SavedMoment& m = held_.moment;
  // One arg() call with all four strings fills the places in a single pass, so a "%1" inside a
  // message or a speaker's name is left as it is.
  return QStringLiteral("%1：%2、%3、%4")
      .arg(number, ChapterName(m.chapter), TimeText(m.saved), MessageText(m));
}

void SlotButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), hasFocus() ? QColor(255, 244, 214) : QColor(248, 248, 248));
  painter.setPen(hasFocus() ? QColor(33, 94, 218) : QColor(160, 160, 160));
  // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so both are
  // cut by one to keep the right and bottom edges inside the button.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect picture((width() - kPictureWidth) / 2, 4, kPictureWidth, kPictureHeight);
  // The dark ground stays visible for an empty or unreadable slot and for a moment without a
  // picture.
  painter.fillRect(picture, QColor(40, 40, 40));
  if (held_.state == SaveSlots::Held::State::kMoment && !held_.moment.picture.isNull())
    painter.drawImage(picture, held_.moment.picture);
  painter.setPen(QColor(0, 0, 0));
  // The picture ends at y = 4 + 104 - 1 = 107, so the text starts at 110 and, being height() - 112
  // tall, stops 2 pixels short of the bottom edge.
  const QRect text(4, picture.bottom() + 3, width() - 8, height() - picture.bottom() - 5);
  QString lines = QStringLiteral("%1  ").arg(slot_);
  switch (held_.state) {
    case SaveSlots::Held::State::kEmpty:
      lines += QStringLiteral("空き");
      break;
    case SaveSlots::Held::State::kUnreadable:
      lines += QStringLiteral("読めないファイル");
      break;
    case SaveSlots::Held::State::kMoment:
      lines += ChapterName(held_.moment.chapter) + QStringLiteral("  ") +
               TimeText(held_.moment.saved) + u'\n' + MessageText(held_.moment);
      break;
  }
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, lines);
}

const QString SlotPanel::kOverwriteQuestion = QStringLiteral("このスロットに上書きしますか？");
const QString SlotPanel::kDeleteQuestion = QStringLiteral("このスロットを消しますか？");

SlotPanel::SlotPanel(bool saving, SaveSlots& saves, Moments& moments, Game& game, QWidget* window)
    : WindowPanel(window), saving_(saving), store_(saves), moments_(moments), game_(game) {
  setFocusPolicy(Qt::NoFocus);
  auto* header = new QLabel(saving ? QStringLiteral("セーブ") : QStringLiteral("ロード"), this);
  header->setFont(GameFont(kPGothic, 12, true));
  header->setGeometry(kMargin, kMargin / 2, width() - 2 * kMargin, kHeaderHeight);

  const int cell_width = (width() - 2 * kMargin) / kColumns;
  // Counts full rows only, so kNumbered has to be a multiple of kColumns; Move wraps by the same
  // count.
  const int rows = SaveSlots::kNumbered / kColumns;
  const int cell_height = (height() - kHeaderHeight - kBarHeight - 2 * kMargin) / rows;
  for (int i = 0; i < SaveSlots::kNumbered; ++i) {
    auto* button = new SlotButton(i + 1, this);
    // Slots count from 1 but their places from 0: with three columns, i = 4 is slot 5, in column 1
    // and row 1. The 2 pixels taken off each side leave a gap of 4 between neighbours.
    button->setGeometry(kMargin + (i % kColumns) * cell_width + 2,
                        kMargin / 2 + kHeaderHeight + (i / kColumns) * cell_height + 2,
                        cell_width - 4, cell_height - 4);
    button->Show(store_.Read(i + 1));
    connect(button, &QAbstractButton::clicked, this, [this, i] { Choose(i + 1); });
    buttons_[static_cast<size_t>(i)] = button;
  }
  const int bar_top = height() - kMargin / 2 - kBarHeight;
  delete_ = new QPushButton(QStringLiteral("消す"), this);
  // Leaves room to the right for the back button: two widths of 84 and a gap of 6 between them.
  delete_->setGeometry(width() - kMargin - 2 * 84 - 6, bar_top, 84, kBarHeight - 2);
  // Pressed, the next slot chosen is deleted instead, once asked: a click on a slot chooses it.
  delete_->setCheckable(true);
  delete_->setAccessibleDescription(QStringLiteral("次に選ぶスロットを消す"));
  back_ = new QPushButton(QStringLiteral("戻る"), this);
  back_->setGeometry(width() - kMargin - 84, bar_top, 84, kBarHeight - 2);
  connect(back_, &QPushButton::clicked, this, [this] { hide(); });
  for (QPushButton* button : {delete_, back_}) {
    button->setFont(GameFont(kPGothic, 9));
    button->setFocusPolicy(Qt::StrongFocus);
  }
  // The signal comes for the whole application, so the parent is checked to keep another panel's
  // slots from moving this mark. Focus on a button of the bar leaves the mark where it was, and
  // the arrow keys go on from that slot.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (auto* slot = qobject_cast<SlotButton*>(now); slot && slot->parent() == this)
      marked_ = slot->Slot();
  });
}

bool SlotPanel::Ask(const QString& question, bool yes_by_default) {
  const auto box = MakeQuestionBox(kGameTitle, question, yes_by_default, this);
  game_.sys.clock.ShowModal(*box);
  return IsYes(*box);
}

void SlotPanel::Tell(const QString& text) {
  const auto box = MakeMessageBox(QMessageBox::NoIcon, kGameTitle, text, this);
  game_.sys.clock.ShowModal(*box);
}

// An armed delete button comes first, in either mode; otherwise the slot is saved to or marked for
// loading.
void SlotPanel::Choose(int slot) {
  marked_ = slot;
  SlotButton& button = *buttons_[static_cast<size_t>(slot - 1)];
  button.setFocus(Qt::OtherFocusReason);
  if (delete_->isChecked()) {
    // Released before the question is asked, so it holds for one choice only, even if the player
    // answers no.
    delete_->setChecked(false);
    Delete(slot);
    return;
  }
  // Read again from the store instead of taken from the button, so the decision rests on what the
  // slot holds now.
  const SaveSlots::Held held = store_.Read(slot);
  if (saving_) {
    // An unreadable slot is asked about too, since saving would replace its file; No is the
    // default answer.
    if (held.state != SaveSlots::Held::State::kEmpty && !Ask(kOverwriteQuestion, false)) return;
    // The panel stays open when the save fails, and the button is read again in both cases.
    if (moments_.Save(slot)) hide();
    button.Show(store_.Read(slot));
    return;
  }
  switch (held.state) {
    case SaveSlots::Held::State::kEmpty:
      return;
    case SaveSlots::Held::State::kUnreadable:
      Tell(Moments::kUnreadable);
      return;
    case SaveSlots::Held::State::kMoment:
      break;
  }
  // An empty reason means the moment can be loaded.
  if (const QString why = Moments::WhyNotLoadable(game_.sys.data, held.moment); !why.isEmpty()) {
    Tell(why);
    return;
  }
  // Loaded once the panel has closed, so the reading never goes on beneath it.
  to_load_ = slot;
  hide();
}

void SlotPanel::Delete(int slot) {
  SlotButton& button = *buttons_[static_cast<size_t>(slot - 1)];
  if (button.Holds().state == SaveSlots::Held::State::kEmpty) return;
  if (Ask(kDeleteQuestion, false)) store_.Delete(slot);
  // Read again whatever the answer was, so the button shows what the store really holds, also when
  // the deletion did not succeed.
  button.Show(store_.Read(slot));
  button.setFocus(Qt::OtherFocusReason);
}

// Moves the focus with wrapping at the edges; the mark then follows through the focusChanged
// connection. The size is added before the remainder because C++ gives a negative remainder for a
// negative number: left from slot 1, column -1 becomes (-1 + 3) % 3 = 2, which is slot 3.
void SlotPanel::Move(int dx, int dy) {
  const int i = marked_ - 1;
  int column = i % kColumns + dx;
  int row = i / kColumns + dy;
  const int rows = SaveSlots::kNumbered / kColumns;
  column = (column + kColumns) % kColumns;
  row = (row + rows) % rows;
  buttons_[static_cast<size_t>(row * kColumns + column)]->setFocus(Qt::TabFocusReason);
}

void SlotPanel::Key(QKeyEvent& event) {
  const std::optional<Comfort> comfort = ComfortOf(KeyPlace::kSlotPanel, event);
  if (!comfort) return;
  switch (*comfort) {
    case Comfort::kSlotClose:
      hide();
      return;
    case Comfort::kSlotLeft:
      Move(-1, 0);
      return;
    case Comfort::kSlotRight:
      Move(1, 0);
      return;
    case Comfort::kSlotUp:
      Move(0, -1);
      return;
    case Comfort::kSlotDown:
      Move(0, 1);
      return;
    case Comfort::kSlotNext:
    case Comfort::kSlotPrevious: {
      // Round the slots and the buttons beneath them.
      std::vector<QWidget*> controls(buttons_.begin(), buttons_.end());
      controls.push_back(delete_);
      controls.push_back(back_);
      const auto at = std::find(controls.begin(), controls.end(), focusWidget());
      const int count = static_cast<int>(controls.size());
      // When none of these controls has the focus, the round starts from the marked slot.
      const int from = at == controls.end() ? marked_ - 1 : static_cast<int>(at - controls.begin());
      const int step = *comfort == Comfort::kSlotNext ? 1 : -1;
      // Previous from the first slot gives (0 - 1 + count) % count = count - 1, the back button.
      controls[static_cast<size_t>((from + step + count) % count)]->setFocus(Qt::TabFocusReason);
      return;
    }
    case Comfort::kSlotChoose:
      // A held key must not choose again and again, for instance answering a click on the delete
      // button by releasing it at once.
      if (event.isAutoRepeat()) return;
      // On a button of the bar, the key presses it.
      if (auto* pressed = qobject_cast<QPushButton*>(focusWidget())) {
        pressed->click();
        return;
      }
      Choose(marked_);
      return;
    case Comfort::kSlotDelete:
      if (!event.isAutoRepeat()) Delete(marked_);
      return;
    default:
      return;
  }
}

void SlotPanel::showEvent(QShowEvent* event) {
  WindowPanel::showEvent(event);
  // Must come before the slot takes the focus below: afterwards window()->focusWidget() would be
  // the slot itself, and there would be no earlier widget to go back to.
  ReturnFocusTo(window()->focusWidget());
  raise();
  buttons_[static_cast<size_t>(marked_ - 1)]->setFocus(Qt::OtherFocusReason);
}

void SlotPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintBox(painter, rect());
}

// Works by sending keys to `target`, so a pad button does whatever that widget does for the key;
// buttons not listed send nothing.
void SlotPanelButton(QWidget& target, PadButton button) {
  switch (button) {
    case PadButton::kLeft:
      SendKey(target, Qt::Key_Left);
      return;
    case PadButton::kRight:
      SendKey(target, Qt::Key_Right);
      return;
    case PadButton::kUp:
      SendKey(target, Qt::Key_Up);
      return;
    case PadButton::kDown:
      SendKey(target, Qt::Key_Down);
      return;
    case PadButton::kA:
      SendKey(target, Qt::Key_Return);
      return;
    case PadButton::kX:
      SendKey(target, Qt::Key_Delete);
      return;
    case PadButton::kB:
    case PadButton::kStart:
      SendKey(target, Qt::Key_Escape);
      return;
    default:
      return;
  }
}

}  // namespace kw
