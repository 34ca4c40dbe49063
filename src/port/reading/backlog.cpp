#include "port/reading/backlog.h"

#include "platform/gdi/fonts.h"
#include "platform/time/clock.h"
#include "platform/widgets/widgets.h"
#include "port/comforts/held_timers.h"
#include "port/input/comfort_keys.h"
#include "scenario/form1.h"
#include "window_look.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdlib>
#include <optional>
#include <utility>

namespace kw {

namespace {

constexpr int kMargin = 8;
constexpr int kHintHeight = 16;
// The space between two messages.
constexpr int kMessageGap = 12;

// The message area's look: the speaker as msg0 writes it, the lines in msg1's font and colour.
QTextCharFormat SpeakerFormat() {
  QTextCharFormat format;
  format.setFont(GameFont(kPGothic, 12, true));
  format.setForeground(QColor(0, 0, 0));
  return format;
}

// A translation's lines are laid out in the message font's proportional face, as the message
// area shows them.
QTextCharFormat LineFormat(bool proportional = false) {
  QTextCharFormat format;
  format.setFont(GameFont(proportional ? kPGothic : kGothic, 12));
  format.setForeground(QColor(64, 64, 64));
  return format;
}

// One block of the list: a speaker's name or one line of a message.
struct Block {
  int top_margin;
  bool speaker;
  const QString* text;
  bool proportional = false;
};

// The blocks of messages[from, to), the first message of them with `first_gap` above it and
// every other with the gap between messages. `lines_at`, when given, is told the number (from
// 0) of the block where the last message's lines begin, where a screen reader starts reading.
std::vector<Block> BlocksOf(const std::vector<ShownMessage>& messages, size_t from, size_t to,
                            int first_gap, int* lines_at = nullptr) {
  std::vector<Block> blocks;
  for (size_t i = from; i < to; ++i) {
    const ShownMessage& m = messages[i];
    int gap = i == from ? first_gap : kMessageGap;
    if (lines_at) {
      *lines_at = static_cast<int>(blocks.size());
      if (!m.speaker.isEmpty() && !m.lines.isEmpty()) ++*lines_at;
    }
    // Narration has no speaker, and a message may be a name without lines.
    if (!m.speaker.isEmpty()) {
      blocks.push_back({gap, true, &m.speaker});
      gap = 0;
    }
    for (const QString& text : m.lines) {
      blocks.push_back({gap, false, &text, m.translation.has_value()});
      gap = 0;
    }
  }
  return blocks;
}

QTextBlockFormat Margin(int top) {
  QTextBlockFormat block;
  block.setTopMargin(top);
  return block;
}

// Writes `blocks` at `cursor`, which stands at the start of a block: the first of them takes
// that block's place and the block, with what it holds, follows the last of them with `then`
// above it. In an empty document there is nothing to follow.
void Write(QTextCursor& cursor, const std::vector<Block>& blocks, const QTextBlockFormat& then,
           const QTextCharFormat& then_chars) {
  const QTextCharFormat speaker = SpeakerFormat();
  const QTextCharFormat line = LineFormat();
  const QTextCharFormat translated_line = LineFormat(true);
  const bool empty = cursor.document()->isEmpty();
  // One change of the document, laid out once.
  cursor.beginEditBlock();
  for (size_t i = 0; i < blocks.size(); ++i) {
    const QTextCharFormat& format = blocks[i].speaker        ? speaker
                                    : blocks[i].proportional ? translated_line
                                                             : line;
    if (i == 0) {
      cursor.setBlockFormat(Margin(blocks[i].top_margin));
      cursor.setBlockCharFormat(format);
    } else {
      cursor.insertBlock(Margin(blocks[i].top_margin), format);
    }
    cursor.insertText(*blocks[i].text, format);
  }
  if (!empty && !blocks.empty()) cursor.insertBlock(then, then_chars);
  cursor.endEditBlock();
}

}  // namespace

BacklogPanel::BacklogPanel(const std::vector<ShownMessage>& messages, QWidget* window)
    : WindowPanel(window), messages_(messages) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);

  view_ = new QTextEdit(this);
  view_->setGeometry(kMargin, kMargin, width() - 2 * kMargin,
                     height() - 3 * kMargin - kHintHeight + kMargin / 2);
  view_->setFrameStyle(QFrame::NoFrame);
  view_->setReadOnly(true);
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setFocusPolicy(Qt::StrongFocus);
  QPalette white = view_->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, QColor(64, 64, 64));
  view_->setPalette(white);
  view_->document()->setDefaultFont(GameFont(kGothic, 12));
  view_->document()->setDocumentMargin(4);
  // A list that is only read keeps no history of its making.
  view_->document()->setUndoRedoEnabled(false);
  first_listed_ = messages.size() > kListedAtOnce ? messages.size() - kListedAtOnce : 0;
  QTextCursor cursor(view_->document());
  int lines_at = 0;
  Write(cursor, BlocksOf(messages, first_listed_, messages.size(), 0, &lines_at), {}, {});
  newest_block_ = lines_at;
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value < view_->verticalScrollBar()->pageStep()) ListEarlier(kListedAtOnce);
  });
  view_->viewport()->installEventFilter(this);
  view_->setAccessibleName(QStringLiteral("既読のメッセージ"));

  for (QWidget*& voice : line_voices_) {
    // Over the list, drawing nothing and taking no click; reached by no key, only given the
    // keyboard.
    voice = new QWidget(this);
    voice->setGeometry(view_->geometry());
    voice->setAttribute(Qt::WA_TransparentForMouseEvents);
    voice->setAttribute(Qt::WA_NoSystemBackground);
    voice->setFocusPolicy(Qt::ClickFocus);
  }

  hint_ = new QLabel(HintWords(), this);
  hint_->setGeometry(kMargin, height() - kMargin / 2 - kHintHeight - 2, width() - 2 * kMargin,
                     kHintHeight);
  hint_->setFont(GameFont(kPGothic, 9));
  hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette grey = hint_->palette();
  grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
  hint_->setPalette(grey);
}

QString BacklogPanel::HintWords() {
  return QStringLiteral("Esc・右クリック・いちばん下でホイールを下へ：戻る");
}

void BacklogPanel::ListEarlier(size_t count) {
  if (first_listed_ == 0 || listing_) return;
  listing_ = true;
  QScrollBar* bar = view_->verticalScrollBar();
  QTextDocument& document = *view_->document();
  // The layout of what is listed is finished first, so the heights compared are whole.
  const qreal height = document.documentLayout()->documentSize().height();
  const int blocks = document.blockCount();
  const int characters = document.characterCount();
  QTextCursor caret = view_->textCursor();
  const int anchor = caret.anchor(), position = caret.position();
  const int scrolled = bar->value();

  const size_t from = first_listed_ > count ? first_listed_ - count : 0;
  QTextCursor cursor(&document);
  const QTextBlock first = document.firstBlock();
  QTextBlockFormat then = first.blockFormat();
  then.setTopMargin(kMessageGap);
  Write(cursor, BlocksOf(messages_, from, first_listed_, 0), then, first.charFormat());
  first_listed_ = from;

  // What was listed stays where it was on the screen, the caret and the selection with it.
  const int added = document.characterCount() - characters;
  newest_block_ += document.blockCount() - blocks;
  caret.setPosition(anchor + added);
  caret.setPosition(position + added, QTextCursor::KeepAnchor);
  view_->setTextCursor(caret);
  const qreal added_height = document.documentLayout()->documentSize().height() - height;
  bar->setValue(scrolled + qRound(added_height));
  listing_ = false;
}

BacklogPanel::~BacklogPanel() {
  emit Going();
}

std::optional<size_t> BacklogPanel::MessageAtCaret() const {
  int block = view_->textCursor().blockNumber();
  for (size_t i = first_listed_; i < messages_.size(); ++i) {
    const ShownMessage& m = messages_[i];
    block -= (m.speaker.isEmpty() ? 0 : 1) + static_cast<int>(m.lines.size());
    if (block < 0) return i;
  }
  return std::nullopt;
}

void BacklogPanel::ScrollToEnd() {
  QScrollBar* bar = view_->verticalScrollBar();
  bar->setValue(bar->maximum());
  QTextCursor caret(view_->document()->findBlockByNumber(newest_block_));
  view_->setTextCursor(caret);
  bar->setValue(bar->maximum());
}

void BacklogPanel::MoveCaret(QTextCursor::MoveOperation move) {
  QScrollBar* bar = view_->verticalScrollBar();
  const int scrolled = bar->value();
  QTextCursor caret = view_->textCursor();
  caret.clearSelection();
  caret.movePosition(move);
  caret.movePosition(QTextCursor::StartOfLine);
  view_->setTextCursor(caret);
  // The view scrolls as the keys say, not as the caret would have it.
  bar->setValue(scrolled);
}

void BacklogPanel::JumpAndRead(QTextCursor::MoveOperation move) {
  QTextCursor reached = view_->textCursor();
  reached.clearSelection();
  reached.movePosition(move);
  // The voice takes the keyboard before the caret moves, so a reader hears the line and not the
  // character the caret lands on.
  QWidget* voice = line_voices_[focusWidget() == line_voices_[0] ? 1 : 0];
  voice->setAccessibleName(reached.block().text());
  voice->setFocus(Qt::OtherFocusReason);
  MoveCaret(move);
}

void BacklogPanel::KeyboardBackToList() {
  if (focusWidget() == line_voices_[0] || focusWidget() == line_voices_[1])
    view_->setFocus(Qt::OtherFocusReason);
}

void BacklogPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintBox(painter, rect());
}

bool BacklogPanel::AtEnd() const {
  const QScrollBar* bar = view_->verticalScrollBar();
  return bar->value() >= bar->maximum();
}

void BacklogPanel::Key(QKeyEvent& event) {
  QScrollBar* bar = view_->verticalScrollBar();
  if (event.matches(QKeySequence::Copy)) {
    view_->copy();
    return;
  }
  if (event.matches(QKeySequence::SelectAll)) {
    ListEarlier(first_listed_);
    view_->selectAll();
    return;
  }
  const std::optional<Comfort> comfort = ComfortOf(KeyPlace::kBacklog, event);
  if (!comfort) return;
  switch (*comfort) {
    case Comfort::kBacklogClose:
      hide();
      return;
    case Comfort::kBacklogLineUp:
      MoveCaret(QTextCursor::Up);
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      KeyboardBackToList();
      return;
    case Comfort::kBacklogLineDown:
      MoveCaret(QTextCursor::Down);
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      KeyboardBackToList();
      return;
    case Comfort::kBacklogPageUp:
      bar->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Comfort::kBacklogPageDown:
      // Page Down on past the end goes back to the game, as the wheel does.
      if (AtEnd()) {
        hide();
      } else {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      }
      return;
    case Comfort::kBacklogTop:
      ListEarlier(first_listed_);
      JumpAndRead(QTextCursor::Start);
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      return;
    case Comfort::kBacklogGoBack:
      if (const auto message = MessageAtCaret(); message && go_back_ && !event.isAutoRepeat())
        go_back_(*message);
      return;
    case Comfort::kBacklogBottom:
      JumpAndRead(QTextCursor::End);
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      return;
    default:
      return;
  }
}

bool BacklogPanel::Wheel(QWheelEvent& event) {
  if (event.angleDelta().y() < 0 && AtEnd()) {
    hide();
    event.accept();
    return true;
  }
  return false;
}

bool BacklogPanel::eventFilter(QObject* watched, QEvent* event) {
  if (WindowPanel::eventFilter(watched, event)) return true;
  const auto type = event->type();
  if (watched != view_ && watched != view_->viewport()) return false;
  switch (type) {
    case QEvent::Wheel:
      return Wheel(*static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto& mouse = *static_cast<QMouseEvent*>(event);
      if (mouse.button() == Qt::RightButton) {
        hide();
        return true;
      }
      // A double click on a message asks to go back there, as Enter does at the caret.
      if (type == QEvent::MouseButtonDblClick && mouse.button() == Qt::LeftButton && go_back_) {
        view_->setTextCursor(view_->cursorForPosition(mouse.position().toPoint()));
        if (const auto message = MessageAtCaret()) go_back_(*message);
        return true;
      }
      return false;
    }
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

void BacklogPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) hide();
  WindowPanel::mousePressEvent(event);
}

void BacklogPanel::wheelEvent(QWheelEvent* event) {
  if (Wheel(*event)) return;
  // Beside the list the wheel scrolls it all the same.
  QScrollBar* bar = view_->verticalScrollBar();
  const int steps = event->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(steps); ++i)
    bar->triggerAction(steps > 0 ? QAbstractSlider::SliderSingleStepSub
                                 : QAbstractSlider::SliderSingleStepAdd);
  event->accept();
}

Backlog::Backlog(Form1& window, Clock& clock) : window_(window), clock_(clock) {}

Backlog::~Backlog() = default;

bool Backlog::OpensOn(const QKeyEvent& event) {
  return IsKeyOf(Comfort::kOpenBacklog, event);
}

bool Backlog::OpensOn(const QWheelEvent& event) {
  return event.angleDelta().y() > 0;
}

void Backlog::Open() {
  if (panel_ || messages_.empty() || window_.Unloaded()) return;

  std::optional<HeldTimers> held(window_);

  // The keyboard goes back where it was: to the message area, which a screen reader then reads
  // again, or to the window.
  QPointer<QWidget> had_keyboard = window_.focusWidget();
  BacklogPanel panel(messages_, &window_);
  panel.ReturnFocusTo(had_keyboard ? had_keyboard.data() : &window_);
  panel_ = &panel;
  chosen_.reset();
  panel.SetGoBack([this, &panel](size_t index) {
    const auto box = MakeQuestionBox(kGameTitle, kGoBackQuestion, /*yes_by_default=*/true, &panel);
    clock_.ShowModal(*box);
    if (!IsYes(*box) || index >= messages_.size()) return;
    chosen_ = messages_[index];
    panel.hide();
  });
  panel.raise();
  panel.show();
  panel.ScrollToEnd();
  panel.view()->setFocus(Qt::OtherFocusReason);
  if (opened_) opened_(panel);
  clock_.ShowModal(panel);
  panel_ = nullptr;

  if (window_.Unloaded()) return;
  if (!window_.focusWidget()) window_.setFocus(Qt::OtherFocusReason);
  held.reset();
}

void Backlog::Close() {
  if (panel_) panel_->hide();
}

const QString Backlog::kGoBackQuestion = QStringLiteral("ここまで戻りますか？");

std::optional<ShownMessage> Backlog::TakeChosen() {
  return std::exchange(chosen_, std::nullopt);
}

}  // namespace kw
