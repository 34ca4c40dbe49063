/*
 * Explains words of the waiting message in a panel, reached by resting the pointer or by pressing
 * the look-up key. Ready() checks that a message waits and that the dictionaries are there, and
 * splits the lines on its first success. If they are still loading, pending_ records whether
 * pointer or key asked, and Polled() resumes that request once loading has ended. Both ways end in
 * Open(), which sets row_ and index_ for Step() to move from. Close() drops the request, both
 * timers and the open word together.
 */
#include "port/message_look_up.h"

#include "lookup/dictionaries.h"
#include "lookup/explanation.h"
#include "lookup/look_up_panel.h"
#include "platform/tool_command_line.h"
#include "port/comfort_keys.h"
#include "scenario/form1.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kw {

namespace {

constexpr int kCell = MessageGrid::kCellWidth;
constexpr int kRow = MessageGrid::kRowHeight;

const QString& LoadingWords() {
  static const QString words = QStringLiteral("辞書を読み込んでいます…");
  return words;
}

}  // namespace

MessageLookUp::MessageLookUp(Form1& window, Clock& clock, const PlaySettings& settings,
                             bool enabled)
    : window_(window),
      settings_(settings),
      enabled_(enabled),
      resting_(clock, [this] { Rested(); }),
      loading_(clock, [this] { Polled(); }) {
  resting_.SetInterval(kRestingMs);
  loading_.SetInterval(kLoadingPollMs);
  if (!enabled_) return;
  panel_ = new LookUpPanel(&window);
  // The message area's drawing surface is what lies under the pointer.
  window.msg1->Area()->setMouseTracking(true);
  window.msg1->Area()->installEventFilter(this);
}

MessageLookUp::~MessageLookUp() = default;

LookUpPanel* MessageLookUp::Panel() const {
  return panel_;
}

void MessageLookUp::MessageShown(const ShownMessage& message) {
  // Done before the new message is stored, so that a request still pending for the old one is not
  // answered with words of the new.
  Close();
  message_ = message;
  waiting_ = message.waits;
  rows_.clear();
  split_ = false;
}

// False can mean that no message waits, that the dictionaries are still loading, or that there is
// no splitter. Callers that need to tell these apart test them again afterwards.
bool MessageLookUp::Ready() {
  if (!waiting_ || !window_.lbl_Next->isVisible()) return false;
  Dictionaries& dictionaries = Dictionaries::Shared();
  dictionaries.Load();
  if (!dictionaries.Loaded()) return false;
  const WordSplitter* splitter = dictionaries.Splitter();
  if (!splitter) return false;
  // The split is kept until the next MessageShown(), so repeated look-ups in one message do not
  // append its rows twice.
  if (!split_) {
    for (const QString& line : message_.lines)
      rows_.push_back(splitter->Split(line, settings_.chara_Name));
    split_ = true;
  }
  return true;
}

QRect MessageLookUp::AreaRect() const {
  QWidget* area = window_.msg1->Area();
  return QRect(area->mapTo(&window_, QPoint()), area->size());
}

QRect MessageLookUp::WordRect(int row, const Word& word) const {
  const QRect area = AreaRect();
  const QRect rect(area.x() + word.start * kCell, area.y() + row * kRow, word.length * kCell,
                   MessageGrid::kGlyphHeight);
  // Cut to the area, so that a word running over its edge does not place the panel by cells that
  // are not visible.
  return rect.intersected(area);
}

bool MessageLookUp::WordUnder(QPoint point, int& row, int& index) {
  // Negative values must go first, because integer division would turn -1 into row 0 or cell 0. A
  // point in the gap under a row's glyphs is on no word.
  if (point.x() < 0 || point.y() < 0 || point.y() % kRow >= MessageGrid::kGlyphHeight) return false;
  row = point.y() / kRow;
  if (row >= int(rows_.size())) return false;
  index = WordAt(rows_[size_t(row)], point.x() / kCell);
  // A name is explained as one; punctuation has nothing to explain.
  return index >= 0 && !rows_[size_t(row)][size_t(index)].symbol;
}

void MessageLookUp::Open(int row, int index) {
  row_ = row;
  index_ = index;
  const Word& word = rows_[size_t(row)][size_t(index)];
  panel_->ShowBeside(WordRect(row, word), Explain(word, Dictionaries::Shared().Edict()).Lines());
}

void MessageLookUp::Step(int step) {
  int row = row_, index = index_;
  for (;;) {
    index += step;
    // Passes over rows without words. With rows of 2, 0 and 1 words, a step of 1 from row 0, index
    // 1 goes through row 1 to row 2, index 0. Going back, the empty row gives index -1, so the
    // loop moves on to row 0, index 1. Running off either end returns with the open word
    // unchanged.
    while (row >= 0 && row < int(rows_.size()) &&
           (index < 0 || index >= int(rows_[size_t(row)].size()))) {
      row += step;
      if (row < 0 || row >= int(rows_.size())) return;
      index = step > 0 ? 0 : int(rows_[size_t(row)].size()) - 1;
    }
    if (row < 0 || row >= int(rows_.size())) return;
    if (!rows_[size_t(row)][size_t(index)].symbol) break;
  }
  Open(row, index);
}

void MessageLookUp::Rested() {
  // The timer would go on firing while the pointer lies still; the next mouse move starts it
  // again.
  resting_.SetEnabled(false);
  if (!enabled_) return;
  if (!Ready()) {
    Dictionaries& dictionaries = Dictionaries::Shared();
    if (!waiting_ || !window_.lbl_Next->isVisible()) return;
    const QRect area = AreaRect();
    // Dividing and multiplying rounds down to the cell's corner: an x of 2 * kCell + 3 gives 2 *
    // kCell. No word is known yet, so the panel is placed by this cell.
    const QRect cell(area.x() + pointer_.x() / kCell * kCell, area.y() + pointer_.y() / kRow * kRow,
                     kCell, MessageGrid::kGlyphHeight);
    by_pointer_ = true;
    QString missing;
    if (!dictionaries.Loaded()) {
      pending_ = Pending::kPointer;
      loading_.SetEnabled(true);
      panel_->ShowBeside(cell, {LoadingWords()});
    } else if (dictionaries.TakeMissingReport(&missing)) {
      PrintLine(stderr, missing);
      panel_->ShowBeside(cell, {missing});
    }
    return;
  }
  int row = 0, index = 0;
  if (!WordUnder(pointer_, row, index)) {
    Close();
    return;
  }
  by_pointer_ = true;
  Open(row, index);
}

void MessageLookUp::Polled() {
  if (!Dictionaries::Shared().Loaded()) return;
  loading_.SetEnabled(false);
  // Copied and cleared before it is acted on, so that the request is answered once and whatever
  // Rested() records stays in place.
  const Pending pending = pending_;
  pending_ = Pending::kNone;
  if (pending == Pending::kPointer) {
    // Rested() looks at pointer_ anew, so the word explained is the one under the latest position
    // recorded, not the one where the wait began.
    Rested();
  } else if (pending == Pending::kKey) {
    if (!Ready()) {
      QString missing;
      if (Dictionaries::Shared().TakeMissingReport(&missing)) {
        PrintLine(stderr, missing);
        panel_->ShowBeside(panel_->Word(), {missing});
      } else {
        Close();
      }
      return;
    }
    row_ = 0;
    // Starting at -1 makes Step(1) try index 0 first. If every word is a symbol, Open() is not
    // reached, index_ stays -1 and the panel closes.
    index_ = -1;
    Step(1);
    if (index_ < 0) Close();
  }
}

bool MessageLookUp::KeyPressed(const QKeyEvent& event, bool taken_by_game) {
  if (!enabled_) return false;
  const bool open = panel_ && panel_->isVisible();
  // A key the game has used closes the panel and is reported as not taken here.
  if (taken_by_game) {
    Close();
    return false;
  }
  if (open) {
    switch (ComfortOf(KeyPlace::kLookUp, event).value_or(Comfort::kLookUp)) {
      case Comfort::kLookUpNext:
        // A negative index_ means that the panel holds a notice instead of a word; the key is
        // taken without moving.
        if (index_ >= 0) Step(1);
        return true;
      case Comfort::kLookUpBack:
        if (index_ >= 0) Step(-1);
        return true;
      case Comfort::kLookUpClose:
        Close();
        return true;
      default:
        break;
    }
  }
  if (!IsKeyOf(Comfort::kLookUp, event) || !waiting_ || !window_.lbl_Next->isVisible())
    return false;
  by_pointer_ = false;
  // Set before the branch because both ways need it: the timer calls Polled() later when the
  // dictionaries are loading, and the direct call below handles a press when they are loaded.
  pending_ = Pending::kKey;
  if (!Dictionaries::Shared().Loaded()) {
    Dictionaries::Shared().Load();
    const QRect area = AreaRect();
    panel_->ShowBeside(QRect(area.topLeft(), QSize(kCell, MessageGrid::kGlyphHeight)),
                       {LoadingWords()});
    loading_.SetEnabled(true);
    return true;
  }
  Polled();
  return true;
}

void MessageLookUp::Close() {
  resting_.SetEnabled(false);
  loading_.SetEnabled(false);
  pending_ = Pending::kNone;
  row_ = index_ = -1;
  if (panel_) panel_->Close();
}

bool MessageLookUp::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      const QPoint in_window = window_.msg1->Area()->mapTo(&window_, at);
      // Moves within the word shown neither close the panel nor restart the wait, so the
      // explanation stays steady under small movements.
      if (panel_->isVisible() && panel_->Word().contains(in_window)) return false;
      if (panel_->isVisible() && by_pointer_) Close();
      pointer_ = at;
      // Switching the timer off and on starts its interval afresh, so only a pause of the full
      // length counts as resting. It comes after Close(), which switches the timer off.
      resting_.SetEnabled(false);
      resting_.SetEnabled(true);
      return false;
    }
    case QEvent::Leave:
      resting_.SetEnabled(false);
      if (by_pointer_) Close();
      return false;
    case QEvent::MouseButtonPress:
      Close();
      return false;
    default:
      return false;
  }
}

}  // namespace kw
