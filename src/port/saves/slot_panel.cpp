#include "port/saves/slot_panel.h"

#include "game.h"
#include "platform/gdi/fonts.h"
#include "platform/widgets/widgets.h"
#include "port/input/comfort_keys.h"
#include "port/message_text.h"
#include "port/saves/moments.h"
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

QString MomentText(const SavedMoment& m) {
  return MessageText(m.speaker, m.text);
}

}  // namespace

SlotButton::SlotButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFont(GameFont(kPGothic, 9));
}

void SlotButton::Show(int slot, const SaveSlots::Held& held) {
  slot_ = slot;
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
  return QStringLiteral("%1：%2、%3、%4")
      .arg(number, ChapterName(m.chapter), TimeText(m.saved), MomentText(m));
}

void SlotButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), hasFocus() ? QColor(255, 244, 214) : QColor(248, 248, 248));
  painter.setPen(hasFocus() ? QColor(33, 94, 218) : QColor(160, 160, 160));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect picture((width() - kPictureWidth) / 2, 4, kPictureWidth, kPictureHeight);
  painter.fillRect(picture, QColor(40, 40, 40));
  if (held_.state == SaveSlots::Held::State::kMoment && !held_.moment.picture.isNull())
    painter.drawImage(picture, held_.moment.picture);
  painter.setPen(QColor(0, 0, 0));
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
               TimeText(held_.moment.saved) + u'\n' + MomentText(held_.moment);
      break;
  }
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, lines);
}

const QString SlotPanel::kOverwriteQuestion = QStringLiteral("このスロットに上書きしますか？");
const QString SlotPanel::kDeleteQuestion = QStringLiteral("このスロットを消しますか？");

SlotPanel::SlotPanel(bool saving, SaveSlots& saves, Moments& moments, Game& game, QWidget* window)
    : WindowPanel(window), saving_(saving), store_(saves), moments_(moments), game_(game) {
  setFocusPolicy(Qt::NoFocus);
  header_ = new QLabel(this);
  header_->setFont(GameFont(kPGothic, 12, true));
  header_->setGeometry(kMargin, kMargin / 2, width() - 2 * kMargin, kHeaderHeight);

  const int cell_width = (width() - 2 * kMargin) / kColumns;
  const int rows = kPerPage / kColumns;
  const int cell_height = (height() - kHeaderHeight - kBarHeight - 2 * kMargin) / rows;
  for (int i = 0; i < kPerPage; ++i) {
    auto* button = new SlotButton(this);
    button->setGeometry(kMargin + (i % kColumns) * cell_width + 2,
                        kMargin / 2 + kHeaderHeight + (i / kColumns) * cell_height + 2,
                        cell_width - 4, cell_height - 4);
    connect(button, &QAbstractButton::clicked, this, [this, button] { Choose(button->Slot()); });
    buttons_[static_cast<size_t>(i)] = button;
  }
  const int bar_top = height() - kMargin / 2 - kBarHeight;
  const auto bar_button = [&](const QString& caption, int from_right) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(width() - kMargin - from_right * 90 + 6, bar_top, 84, kBarHeight - 2);
    button->setFont(GameFont(kPGothic, 9));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
  };
  previous_ = bar_button(QStringLiteral("前へ"), 4);
  previous_->setAccessibleDescription(QStringLiteral("前のページ"));
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
  next_ = bar_button(QStringLiteral("次へ"), 3);
  next_->setAccessibleDescription(QStringLiteral("次のページ"));
  connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
  delete_ = bar_button(QStringLiteral("消す"), 2);
  // Pressed, the next slot chosen is deleted instead, once asked: a click on a slot chooses it.
  delete_->setCheckable(true);
  delete_->setAccessibleDescription(QStringLiteral("次に選ぶスロットを消す"));
  back_ = bar_button(QStringLiteral("戻る"), 1);
  connect(back_, &QPushButton::clicked, this, [this] { hide(); });
  ShowPage(0);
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

SlotButton& SlotPanel::ButtonOf(int slot) const {
  return *buttons_[static_cast<size_t>((slot - 1) % kPerPage)];
}

void SlotPanel::ShowPage(int page) {
  const int place = (marked_ - 1) % kPerPage;
  const bool had_focus =
      std::find(buttons_.begin(), buttons_.end(), focusWidget()) != buttons_.end();
  page_ = (page % kPages + kPages) % kPages;
  header_->setText((saving_ ? QStringLiteral("セーブ") : QStringLiteral("ロード")) +
                   QStringLiteral("　%1／%2").arg(page_ + 1).arg(kPages));
  for (int i = 0; i < kPerPage; ++i) {
    const int slot = page_ * kPerPage + i + 1;
    buttons_[static_cast<size_t>(i)]->Show(slot, store_.Read(slot));
  }
  marked_ = page_ * kPerPage + place + 1;
  // The keyboard stays at the same place, so a screen reader reads the slot now there.
  if (had_focus) buttons_[static_cast<size_t>(place)]->setFocus(Qt::OtherFocusReason);
}

void SlotPanel::Choose(int slot) {
  marked_ = slot;
  SlotButton& button = ButtonOf(slot);
  button.setFocus(Qt::OtherFocusReason);
  if (delete_->isChecked()) {
    delete_->setChecked(false);
    Delete(slot);
    return;
  }
  const SaveSlots::Held held = store_.Read(slot);
  if (saving_) {
    if (held.state != SaveSlots::Held::State::kEmpty && !Ask(kOverwriteQuestion, false)) return;
    if (moments_.Save(slot)) hide();
    button.Show(slot, store_.Read(slot));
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
  if (const QString why = Moments::WhyNotLoadable(game_.sys.data, held.moment); !why.isEmpty()) {
    Tell(why);
    return;
  }
  // Loaded once the panel has closed, so the reading never goes on beneath it.
  to_load_ = slot;
  hide();
}

void SlotPanel::Delete(int slot) {
  SlotButton& button = ButtonOf(slot);
  if (button.Holds().state == SaveSlots::Held::State::kEmpty) return;
  if (Ask(kDeleteQuestion, false)) store_.Delete(slot);
  button.Show(slot, store_.Read(slot));
  button.setFocus(Qt::OtherFocusReason);
}

void SlotPanel::Move(int dx, int dy) {
  const int i = (marked_ - 1) % kPerPage;
  const int rows = kPerPage / kColumns;
  const int column = (i % kColumns + dx + kColumns) % kColumns;
  const int row = (i / kColumns + dy + rows) % rows;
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
      for (QWidget* button : {previous_, next_, delete_, back_}) controls.push_back(button);
      const auto at = std::find(controls.begin(), controls.end(), focusWidget());
      const int count = static_cast<int>(controls.size());
      const int from =
          at == controls.end() ? (marked_ - 1) % kPerPage : static_cast<int>(at - controls.begin());
      const int step = *comfort == Comfort::kSlotNext ? 1 : -1;
      controls[static_cast<size_t>((from + step + count) % count)]->setFocus(Qt::TabFocusReason);
      return;
    }
    case Comfort::kSlotPageUp:
      ShowPage(page_ - 1);
      return;
    case Comfort::kSlotPageDown:
      ShowPage(page_ + 1);
      return;
    case Comfort::kSlotChoose:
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
  TakeKeyboard(ButtonOf(marked_));
}

void SlotPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintBox(painter, rect());
}

}  // namespace kw
