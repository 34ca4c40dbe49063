/*
 * Opens the look-up panel beside a word of the backlog, found by the resting pointer or from the
 * caret's line. Rested and LookUpFirst first ask wait_ whether the dictionaries are ready, handing
 * themselves over as the callback, and then go through OpenAt. OpenAt keeps the line's words and
 * the index of the word shown, from which Key steps left or right. Close stops the pointer and the
 * wait and forgets the index, so it ends a look-up at whatever stage it is.
 */
#include "port/look_up/backlog_look_up.h"

#include "lookup/dictionaries.h"
#include "lookup/explanation.h"
#include "lookup/look_up_panel.h"
#include "port/input/comfort_keys.h"
#include "port/reading/backlog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

namespace kw {

BacklogLookUp::BacklogLookUp(BacklogPanel& backlog, Clock& clock, const PlaySettings& settings)
    : QObject(&backlog),
      backlog_(backlog),
      settings_(settings),
      panel_(new LookUpPanel(&backlog)),
      pointer_(
          clock, [this] { Rested(); }, [this] { Close(); }),
      wait_(clock) {
  QWidget* viewport = backlog.view()->viewport();
  // Without mouse tracking a widget gets move events only while a button is held, and a resting
  // pointer would go unnoticed.
  viewport->setMouseTracking(true);
  viewport->installEventFilter(this);
  // Ahead of the backlog's own filter, which takes every key of the window.
  qApp->installEventFilter(this);
  connect(backlog.view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { Close(); });
  // Its filters look at the panel's controls, which are torn down after the panel itself.
  connect(&backlog, &BacklogPanel::Going, this, [this] { delete this; });
}

BacklogLookUp::~BacklogLookUp() {
  qApp->removeEventFilter(this);
}

// Measures the word by the caret's rectangles before its first character and after its last. In a
// block at 120, a word with start 4 and length 2 is measured at 124 and 126. The answer is in the
// backlog's coordinates, not the viewport's.
QRect BacklogLookUp::WordRect(const QTextBlock& block, const Word& word) const {
  QTextEdit* view = backlog_.view();
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + word.start);
  const QRect first = view->cursorRect(cursor);
  cursor.setPosition(block.position() + word.start + word.length);
  const QRect last = view->cursorRect(cursor);
  // A word that runs on to the next line is marked where it begins.
  const int right = last.top() == first.top() ? last.left() : view->viewport()->width();
  const QRect in_view(first.topLeft(), QPoint(right, first.bottom()));
  return QRect(view->viewport()->mapTo(&backlog_, in_view.topLeft()), in_view.size());
}

// On failure index_ and the panel stay as they were, but words_ and block_ may already belong to
// the new line. A caller that changes lines must therefore call Close when this returns false.
bool BacklogLookUp::OpenAt(const QTextBlock& block, int position, int step) {
  const WordSplitter* splitter = Dictionaries::Shared().Splitter();
  if (!splitter || !block.isValid()) return false;
  if (block != block_) {
    words_ = splitter->Split(block.text(), settings_.chara_Name);
    block_ = block;
  }
  int index = WordAt(words_, position);
  if (step != 0) {
    // Moves at least once, then on past symbols. With a word, a symbol and a word, a step of 1
    // from index 0 passes 1 and stops at 2; another step gives 3, which is out of range and makes
    // the call fail. The range is tested before the element is read.
    do {
      index += step;
    } while (index >= 0 && index < int(words_.size()) && words_[size_t(index)].symbol);
  }
  if (index < 0 || index >= int(words_.size()) || words_[size_t(index)].symbol) return false;
  index_ = index;
  const Word& word = words_[size_t(index)];
  panel_->ShowBeside(WordRect(block, word), Explain(word, Dictionaries::Shared().Edict()).Lines());
  return true;
}

void BacklogLookUp::Rested() {
  pointer_.Stop();
  QTextEdit* view = backlog_.view();
  // The layout is asked in document coordinates, so the scrolled distance is added: a pointer at y
  // 40 in a view scrolled by 300 tests y 340.
  const QPointF in_document = QPointF(pointer_.At()) + QPointF(view->horizontalScrollBar()->value(),
                                                               view->verticalScrollBar()->value());
  const int position = view->document()->documentLayout()->hitTest(in_document, Qt::ExactHit);
  if (position < 0) return;
  const QRect near(view->viewport()->mapTo(&backlog_, pointer_.At()), QSize(1, 1));
  pointer_.SetByPointer(true);
  // The callback runs this method from the start, so the word is found afresh from the pointer and
  // the scroll position of that moment.
  if (!wait_.Ready(*panel_, near, [this] { Rested(); })) return;
  const QTextBlock block = view->document()->findBlock(position);
  if (!OpenAt(block, position - block.position(), 0)) Close();
}

void BacklogLookUp::LookUpFirst() {
  QTextEdit* view = backlog_.view();
  const QRect caret = view->cursorRect();
  pointer_.SetByPointer(false);
  if (!wait_.Ready(*panel_,
                   QRect(view->viewport()->mapTo(&backlog_, caret.topLeft()), caret.size()),
                   [this] { LookUpFirst(); }))
    return;
  // Position -1 with a step of 1 begins before the line, so that its first word is not skipped.
  if (!OpenAt(view->textCursor().block(), -1, 1)) Close();
}

bool BacklogLookUp::Key(const QKeyEvent& event) {
  if (panel_->isVisible() && index_ >= 0) {
    // The fallback kLookUp merely stands for "no step" and ends in the default branch.
    switch (ComfortOf(KeyPlace::kLookUp, event).value_or(Comfort::kLookUp)) {
      case Comfort::kLookUpNext:
        // The result is not needed: at the end of the line the panel stays on its word, and the
        // key is taken all the same.
        OpenAt(block_, words_[size_t(index_)].start, 1);
        return true;
      case Comfort::kLookUpBack:
        OpenAt(block_, words_[size_t(index_)].start, -1);
        return true;
      default:
        break;
    }
  }
  if (panel_->isVisible() && IsKeyOf(Comfort::kLookUpClose, event)) {
    Close();
    return true;
  }
  if (ComfortOf(KeyPlace::kBacklog, event) == Comfort::kLookUp) {
    LookUpFirst();
    return true;
  }
  // Any other key goes to the backlog, which scrolls or closes and takes the panel with it.
  Close();
  return false;
}

void BacklogLookUp::Close() {
  pointer_.Stop();
  wait_.Cancel();
  index_ = -1;
  panel_->Close();
}

bool BacklogLookUp::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt also passes a key press through this filter on its way to the native window object, which
    // is no widget; that one is let through.
    if (!widget || widget->window() != backlog_.window() || !backlog_.isVisible()) return false;
    return Key(*static_cast<QKeyEvent*>(event));
  }
  QWidget* viewport = backlog_.view()->viewport();
  if (watched == viewport) pointer_.Follow(*event, *viewport, backlog_, *panel_);
  return false;
}

}  // namespace kw
