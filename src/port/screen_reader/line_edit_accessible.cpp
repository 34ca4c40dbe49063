/*
 * Answers a screen reader's questions about a single-line edit box and carries out its edits.
 * Questions about text read the string that Shown returns, so offsets count the characters on
 * display. Questions by word, sentence or line go from textAtOffset through At and UnitHolding to
 * a stretch, which Answer turns into text and two offsets; the before and after variants ask
 * textAtOffset twice. Changes to the text go straight to the box, unless it is read-only.
 */
#include "port/screen_reader/line_edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>

namespace kw {

namespace {

// A reader's offset for "where the caret is".
constexpr int kCaret = -2;

// A half-open range, end not included; a start of -1 means there is no such stretch.
struct Stretch {
  int start = -1;
  int end = -1;
};

QString Answer(const QString& text, Stretch stretch, int* startOffset, int* endOffset) {
  *startOffset = stretch.start;
  *endOffset = stretch.end;
  // Without a stretch the reader gets -1 for both offsets and an empty string.
  if (stretch.start < 0) return {};
  return text.mid(stretch.start, stretch.end - stretch.start);
}

// The unit of `type` that holds the character at `at` (0 <= at < the text's size).
Stretch UnitHolding(const QString& text, QTextBoundaryFinder::BoundaryType type, int at) {
  QTextBoundaryFinder finder(type, text);
  finder.setPosition(at);
  int start = finder.isAtBoundary() ? at : static_cast<int>(finder.toPreviousBoundary());
  // The search backwards moved the finder, so it is set back before looking ahead. In "ab cd" with
  // word boundaries 0, 2, 3 and 5, position 4 gives 3 to 5, while position 2 is itself a boundary
  // and gives the space, 2 to 3.
  finder.setPosition(at);
  int end = static_cast<int>(finder.toNextBoundary());
  if (start < 0) start = 0;
  if (end < 0 || end <= at) end = static_cast<int>(text.size());
  return {start, end};
}

// The stretch of `type` at `offset`, 0 to the text's size. A single line is one line, one
// paragraph and one stretch without boundaries. At the end of the text there is no character,
// but the word and the sentence there are those that end it, as the word at the caret is the
// last one typed.
Stretch At(const QString& text, QAccessible::TextBoundaryType type, int offset) {
  const int size = static_cast<int>(text.size());
  switch (type) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
      return {0, size};
    case QAccessible::CharBoundary:
      if (offset == size) return {size, size};
      return UnitHolding(text, QTextBoundaryFinder::Grapheme, offset);
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
      // Keeps size - 1 below from becoming -1. For "ab cd", offset 5 is looked up as 4 and gives
      // the last word, 3 to 5.
      if (size == 0) return {0, 0};
      const auto finder_type = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                 : QTextBoundaryFinder::Sentence;
      return UnitHolding(text, finder_type, offset == size ? size - 1 : offset);
    }
  }
  return {};
}

}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : PlacedAccessible(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::Edit() const {
  return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::Shown() const {
  // With any echo mode but Normal the reader gets what the box displays, not the text typed into
  // it.
  return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText();
}

QAccessible::State LineEditAccessible::state() const {
  QAccessible::State state = PlacedAccessible::state();
  if (Edit()->isReadOnly())
    state.readOnly = true;
  else
    state.editable = true;
  state.selectableText = true;
  if (Edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
  return state;
}

QString LineEditAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Shown();
  QString text = PlacedAccessible::text(t);
  // A box with no accessible name is announced by its placeholder.
  if (t == QAccessible::Name && text.isEmpty()) text = Edit()->placeholderText();
  return text;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value) {
    PlacedAccessible::setText(t, text);
    return;
  }
  // The box's read-only state stops only the user's typing, not calls to setText, so it is checked
  // here.
  if (!Edit()->isReadOnly()) Edit()->setText(text);
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The caller gets a bare void pointer, so it must already point at the right base; each
  // interface has its own address within the object.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return PlacedAccessible::interface_cast(t);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  // A line edit has at most one selection, so only index 0 exists; for others both offsets stay
  // -1.
  if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
  *startOffset = Edit()->selectionStart();
  *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

int LineEditAccessible::selectionCount() const {
  return Edit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) {
  // There is no second selection to add: the new range replaces the current one.
  setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // The box wants a start and a length: offsets 2 to 5 become start 2, length 3.
  if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const {
  return Edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position) {
  Edit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
  const QString shown = Shown();
  // A negative or too large end means the end of the text; a start beyond the resulting end yields
  // nothing.
  if (endOffset < 0 || endOffset > shown.size()) endOffset = static_cast<int>(shown.size());
  if (startOffset < 0 || startOffset > endOffset) return {};
  return shown.mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  const QString shown = Shown();
  if (offset == kCaret) offset = cursorPosition();
  // The caret counts in the typed text, so in a box that displays nothing it can lie past the end
  // of the shown string and gets no answer.
  if (offset < 0 || offset > shown.size()) return Answer(shown, {}, startOffset, endOffset);
  return Answer(shown, At(shown, boundaryType, offset), startOffset, endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  // The stretch before the one at the offset; at the end of the text, before the last word.
  textAtOffset(offset, boundaryType, startOffset, endOffset);
  if (*startOffset <= 0) return Answer(Shown(), {}, startOffset, endOffset);
  // The character just before the stretch belongs to the previous one: in "ab cd", offset 4 finds
  // 3 to 5, then offset 2 finds the space, 2 to 3.
  return textAtOffset(*startOffset - 1, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  textAtOffset(offset, boundaryType, startOffset, endOffset);
  // A stretch that reaches the end has none after it, so a line, which spans the whole text, never
  // has a next one.
  if (*endOffset < 0 || *endOffset >= characterCount())
    return Answer(Shown(), {}, startOffset, endOffset);
  return textAtOffset(*endOffset, boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const {
  return static_cast<int>(Shown().size());
}

QRect LineEditAccessible::characterRect(int offset) const {
  const QString shown = Shown();
  if (offset < 0 || offset >= shown.size()) return {};
  // Measured from the caret, which the box places itself, scrolled as it is.
  const QFontMetrics metrics(Edit()->font());
  const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int caret_at = Edit()->cursorPosition();
  // With the caret at x 30 after 24 pixels of text, a character that has 8 pixels before it starts
  // at 30 + 8 - 24 = 14.
  const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                metrics.horizontalAdvance(shown.left(caret_at));
  const QRect cell(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
  return OnScreen(*Edit(), cell);
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint at = FromScreen(*Edit(), point);
  if (!Edit()->rect().contains(at)) return -1;
  // This is a caret position, between characters, rather than the index of the character under the
  // point.
  return Edit()->cursorPositionAt(at);
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // The box scrolls to show its caret: the end first, then the start, so both come into view
  // as far as the box is wide.
  Edit()->setCursorPosition(endIndex);
  // The caret stays at startIndex afterwards.
  Edit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One face throughout: no stretch has attributes of its own.
  *startOffset = 0;
  *endOffset = characterCount();
  // An offset equal to the character count is valid, as the caret can stand there.
  if (offset < 0 || offset > characterCount()) *startOffset = *endOffset = -1;
  return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
  if (Edit()->isReadOnly()) return;
  Edit()->setSelection(startOffset, endOffset - startOffset);
  Edit()->del();
}

void LineEditAccessible::insertText(int offset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  // Moving the caret also drops a selection, which insert would otherwise replace with the new
  // text.
  Edit()->setCursorPosition(offset);
  Edit()->insert(text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  Edit()->setSelection(startOffset, endOffset - startOffset);
  // insert removes the selected range before it puts the text in, so no separate deletion is
  // needed.
  Edit()->insert(text);
}

}  // namespace kw
