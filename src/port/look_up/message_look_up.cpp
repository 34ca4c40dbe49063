/*
 * Finds the word of the waiting message that the player points at or steps to, and opens the panel
 * with its explanation. A look-up starts in Rested() for the pointer or in LookUpFirst() for the
 * key. Both ask the wait for the splitter, split the lines once per message and end in Open() or
 * Close(). While the dictionaries load, the wait keeps the same method as its retry, so every
 * check runs again afterwards. row_ and index_ name the open word and are -1 when none is open.
 */
#include "port/look_up/message_look_up.h"

#include "lookup/dictionaries.h"
#include "lookup/explanation.h"
#include "lookup/look_up_panel.h"
#include "port/input/comfort_keys.h"
#include "scenario/form1.h"

#include <QKeyEvent>

namespace kw {

namespace {

constexpr int kCell = MessageGrid::kCellWidth;
constexpr int kRow = MessageGrid::kRowHeight;
constexpr int kGlyph = MessageGrid::kGlyphHeight;

}  // namespace

MessageLookUp::MessageLookUp(Form1& window, Clock& clock, const PlaySettings& settings,
                             bool enabled)
    : window_(window),
      settings_(settings),
      enabled_(enabled),
      pointer_(
          clock, [this] { Rested(); }, [this] { Close(); }),
      wait_(clock) {
  // When disabled, no panel is made and no event filter is installed, so panel_ stays null;
  // KeyPressed() returns before using it and Close() tests it.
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

void MessageLookUp::MessageComing() {
  MessageShown({});
}

void MessageLookUp::MessageShown(const ShownMessage& message) {
  // Closing first cancels a retry still waiting for the dictionaries, which would otherwise run
  // against the new message.
  Close();
  message_ = message;
  rows_.clear();
  split_ = false;
}

bool MessageLookUp::Waiting() const {
  return message_.waits && window_.lbl_Next->isVisible();
}

void MessageLookUp::Split(const WordSplitter& splitter) {
  if (split_) return;
  for (const QString& line : message_.lines)
    rows_.push_back(splitter.Split(line, settings_.chara_Name));
  split_ = true;
}

QRect MessageLookUp::AreaRect() const {
  QWidget* area = window_.msg1->Area();
  return QRect(area->mapTo(&window_, QPoint()), area->size());
}

QRect MessageLookUp::CellRect(QPoint point) const {
  const QRect area = AreaRect();
  return QRect(area.x() + point.x() / kCell * kCell, area.y() + point.y() / kRow * kRow, kCell,
               kGlyph);
}

int MessageLookUp::LineOf(int row) const {
  if (!spaced_) return row;
  return row % 2 == 1 ? row / 2 : -1;
}

QRect MessageLookUp::WordRect(int row, const Word& word) const {
  const QRect area = AreaRect();
  const QRect rect(area.x() + word.start * kCell, area.y() + RowOf(row) * kRow, word.length * kCell,
                   kGlyph);
  // A word that runs past the edge of the area is cut there, so the panel is placed beside its
  // visible part.
  return rect.intersected(area);
}

bool MessageLookUp::WordUnder(QPoint point, int& row, int& index) const {
  // Negative coordinates are refused before dividing, since -1 / kRow is 0 and would pass for the
  // first row. The strip below the glyphs of a row belongs to no word.
  if (point.x() < 0 || point.y() < 0 || point.y() % kRow >= kGlyph) return false;
  row = LineOf(point.y() / kRow);
  if (row < 0 || row >= int(rows_.size())) return false;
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

// Walks on until it meets a word that is not a symbol. With rows of 3 and 2 words, a step of 1
// from row 0, index 2 reaches row 1, index 0, and a step of -1 leads back. At either end of the
// message it returns without a change, so the open word stays open.
void MessageLookUp::Step(int step) {
  int row = row_, index = index_;
  for (;;) {
    index += step;
    while (index < 0 || index >= int(rows_[size_t(row)].size())) {
      row += step;
      if (row < 0 || row >= int(rows_.size())) return;
      index = step > 0 ? 0 : int(rows_[size_t(row)].size()) - 1;
    }
    if (!rows_[size_t(row)][size_t(index)].symbol) break;
  }
  Open(row, index);
}

void MessageLookUp::Rested() {
  pointer_.Stop();
  if (!Waiting()) return;
  // Set before Ready(), which may already open the panel with the loading text; that panel has to
  // follow the pointer too.
  pointer_.SetByPointer(true);
  const WordSplitter* splitter =
      wait_.Ready(*panel_, CellRect(pointer_.At()), [this] { Rested(); });
  if (!splitter) return;
  Split(*splitter);
  int row = 0, index = 0;
  if (WordUnder(pointer_.At(), row, index)) {
    Open(row, index);
  } else {
    Close();
  }
}

void MessageLookUp::LookUpFirst() {
  if (!Waiting()) return;
  pointer_.SetByPointer(false);
  const WordSplitter* splitter =
      wait_.Ready(*panel_, CellRect(QPoint()), [this] { LookUpFirst(); });
  if (!splitter) return;
  Split(*splitter);
  if (rows_.empty()) return;
  row_ = 0;
  // Index -1 lies just before the first word, so Step(1) begins its search at index 0. If the
  // message holds nothing but symbols, index_ is still -1 afterwards and the panel is closed.
  index_ = -1;
  Step(1);
  if (index_ < 0) Close();
}

bool MessageLookUp::KeyPressed(const QKeyEvent& event, bool taken_by_game) {
  if (!enabled_) return false;
  if (taken_by_game) {
    Close();
    return false;
  }
  if (panel_->isVisible()) {
    // A key with no meaning here counts as kLookUp and falls to the default, leaving the switch
    // for the test below. Pressing the look-up key with the panel open thus starts again from the
    // first word.
    switch (ComfortOf(KeyPlace::kLookUp, event).value_or(Comfort::kLookUp)) {
      case Comfort::kLookUpNext:
        // index_ is negative while the panel shows the loading or missing text; the key is still
        // taken, but there is no word to step from.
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
  if (!IsKeyOf(Comfort::kLookUp, event) || !Waiting()) return false;
  LookUpFirst();
  return true;
}

void MessageLookUp::Close() {
  pointer_.Stop();
  wait_.Cancel();
  row_ = index_ = -1;
  if (panel_) panel_->Close();
}

bool MessageLookUp::eventFilter(QObject* watched, QEvent* event) {
  // The watched area is the message area's drawing surface. Its events come until it is
  // destroyed, after the message area around it, which is then no longer asked for it.
  if (panel_) pointer_.Follow(*event, *static_cast<QWidget*>(watched), window_, *panel_);
  return false;
}

}  // namespace kw
