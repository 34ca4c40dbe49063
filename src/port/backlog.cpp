#include "port/backlog.h"

#include "platform/clock.h"
#include "platform/fonts.h"
#include "port/comfort_keys.h"
#include "scenario/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>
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

QTextCharFormat LineFormat() {
  QTextCharFormat format;
  format.setFont(GameFont(kGothic, 12));
  format.setForeground(QColor(64, 64, 64));
  return format;
}

// Fills the view; the answer is the first block of the newest message's lines, where a screen
// reader starts reading.
int Fill(QTextEdit& view, const std::vector<ShownMessage>& messages) {
  const QTextCharFormat speaker = SpeakerFormat();
  const QTextCharFormat line = LineFormat();
  QTextCursor cursor(view.document());
  bool first_block = true;
  auto next_block = [&](int top_margin, const QTextCharFormat& format) {
    QTextBlockFormat block;
    block.setTopMargin(top_margin);
    if (first_block) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(format);
      first_block = false;
    } else {
      cursor.insertBlock(block, format);
    }
  };
  bool first_message = true;
  int newest = 0;
  for (const ShownMessage& m : messages) {
    int gap = first_message ? 0 : kMessageGap;
    newest = first_message ? 0 : cursor.blockNumber() + 1;
    if (!m.speaker.isEmpty() && !m.lines.isEmpty()) ++newest;
    first_message = false;
    // Narration has no speaker, and a message may be a name without lines.
    if (!m.speaker.isEmpty()) {
      next_block(gap, speaker);
      cursor.insertText(m.speaker, speaker);
      gap = 0;
    }
    for (const QString& text : m.lines) {
      next_block(gap, line);
      cursor.insertText(text, line);
      gap = 0;
    }
  }
  return newest;
}

}  // namespace

BacklogPanel::BacklogPanel(const std::vector<ShownMessage>& messages, QWidget* window)
    : QWidget(window) {
  setGeometry(window->rect());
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
  newest_block_ = Fill(*view_, messages);
  view_->viewport()->installEventFilter(this);
  view_->setAccessibleName(QStringLiteral("既読のメッセージ"));

  hint_ = new QLabel(QStringLiteral("Esc・右クリック・いちばん下でホイールを下へ：戻る"), this);
  hint_->setGeometry(kMargin, height() - kMargin / 2 - kHintHeight - 2, width() - 2 * kMargin,
                     kHintHeight);
  hint_->setFont(GameFont(kPGothic, 9));
  hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette grey = hint_->palette();
  grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
  hint_->setPalette(grey);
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

void BacklogPanel::paintEvent(QPaintEvent* /*event*/) {
  // White with a thin black edge, as the message area's box.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool BacklogPanel::AtEnd() const {
  const QScrollBar* bar = view_->verticalScrollBar();
  return bar->value() >= bar->maximum();
}

bool BacklogPanel::Key(QKeyEvent& event) {
  QScrollBar* bar = view_->verticalScrollBar();
  if (event.matches(QKeySequence::Copy)) {
    view_->copy();
    return true;
  }
  if (event.matches(QKeySequence::SelectAll)) {
    view_->selectAll();
    return true;
  }
  const std::optional<Comfort> comfort = ComfortOf(KeyPlace::kBacklog, event);
  if (!comfort) return false;
  switch (*comfort) {
    case Comfort::kBacklogClose:
      hide();
      return true;
    case Comfort::kBacklogLineUp:
      MoveCaret(QTextCursor::Up);
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return true;
    case Comfort::kBacklogLineDown:
      MoveCaret(QTextCursor::Down);
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return true;
    case Comfort::kBacklogPageUp:
      bar->triggerAction(QAbstractSlider::SliderPageStepSub);
      return true;
    case Comfort::kBacklogPageDown:
      // Page Down on past the end goes back to the game, as the wheel does.
      if (AtEnd()) {
        hide();
      } else {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      }
      return true;
    case Comfort::kBacklogTop:
      MoveCaret(QTextCursor::Start);
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      return true;
    case Comfort::kBacklogBottom:
      MoveCaret(QTextCursor::End);
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      return true;
    default:
      return false;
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
  const auto type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    // Keys for the window go to the panel, whichever of its controls has the keyboard: none
    // reaches the game beneath.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window()) return false;
    if (type == QEvent::KeyPress) Key(*static_cast<QKeyEvent*>(event));
    return true;
  }
  if (watched != view_ && watched != view_->viewport()) return false;
  switch (type) {
    case QEvent::Wheel:
      return Wheel(*static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        hide();
        return true;
      }
      return false;
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

void BacklogPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shielding_) qApp->installEventFilter(this);
  shielding_ = true;
}

void BacklogPanel::hideEvent(QHideEvent* event) {
  if (shielding_) qApp->removeEventFilter(this);
  shielding_ = false;
  // Straight back, before the toolkit would hand the keyboard to the window on the way.
  if (return_focus_ && return_focus_->isVisible()) return_focus_->setFocus(Qt::OtherFocusReason);
  QWidget::hideEvent(event);
}

BacklogPanel::~BacklogPanel() {
  if (shielding_) qApp->removeEventFilter(this);
}

void BacklogPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) hide();
  event->accept();
}

void BacklogPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

void BacklogPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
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

  // The chapter waits: every armed timer is stopped with the time it has left.
  std::vector<std::pair<Timer*, int>> held;
  for (Timer* timer : window_.Timers()) {
    if (!timer->Enabled()) continue;
    held.emplace_back(timer, timer->Remaining());
    timer->SetEnabled(false);
  }

  // The keyboard goes back where it was: to the message area, which a screen reader then reads
  // again, or to the window.
  QPointer<QWidget> had_keyboard = window_.focusWidget();
  BacklogPanel panel(messages_, &window_);
  panel.ReturnFocusTo(had_keyboard ? had_keyboard.data() : &window_);
  panel_ = &panel;
  panel.raise();
  panel.show();
  panel.ScrollToEnd();
  panel.view()->setFocus(Qt::OtherFocusReason);
  clock_.ShowModal(panel);
  panel_ = nullptr;

  if (window_.Unloaded()) return;
  if (!window_.focusWidget()) window_.setFocus(Qt::OtherFocusReason);
  for (auto [timer, left] : held) timer->StartAfter(left);
}

void Backlog::Close() {
  if (panel_) panel_->hide();
}

}  // namespace kw
