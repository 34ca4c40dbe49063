#pragma once

#include "lookup/word_splitter.h"
#include "platform/time/clock.h"
#include "port/look_up/dictionary_wait.h"
#include "port/look_up/resting_pointer.h"
#include "scenario/form1_listener.h"
#include "settings/play_settings.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

class QKeyEvent;

namespace kw {

class Form1;
class LookUpPanel;

// Looking a word of the waiting message up: the pointer resting on it about half a second, or the
// look-up key, opens the look-up panel beside it; Left and Right go from word to word, Escape,
// the pointer moving off the word, or the message going on closes it.
class MessageLookUp final : public QObject {
 public:
  static constexpr int kRestingMs = RestingPointer::kRestingMs;
  static constexpr int kLoadingPollMs = DictionaryWait::kPollMs;

  // The hero's name is read from `settings`. `enabled` false (a translation plays, which lays the
  // message out otherwise) looks nothing up.
  MessageLookUp(Form1& window, Clock& clock, const PlaySettings& settings, bool enabled);
  ~MessageLookUp() override;

  // The next message is about to be typed, whatever made the game go on (a key, the automatic
  // advance): the message before has nothing more to look up.
  void MessageComing();
  // A message is whole on the screen.
  void MessageShown(const ShownMessage& message);
  // A key pressed in the window: true when the look-up took it.
  bool KeyPressed(const QKeyEvent& event, bool taken_by_game);
  void Close();
  // Whether the message shown has its lines in every other row, from the second, to leave room
  // for readings over them.
  void SetSpaced(bool spaced) { spaced_ = spaced; }

  LookUpPanel* Panel() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether a message waits on the screen.
  bool Waiting() const;
  // Splits the message's rows, the first time.
  void Split(const WordSplitter& splitter);
  // The word under `point` of the message area, as row and index; false when none.
  bool WordUnder(QPoint point, int& row, int& index) const;
  void Open(int row, int index);
  // Moves to the next word that has something to look up, `step` 1 or -1, across rows.
  void Step(int step);
  // The message area's drawing surface, and a cell or a word's cells on it, in the window.
  QRect AreaRect() const;
  QRect CellRect(QPoint point) const;
  QRect WordRect(int row, const Word& word) const;
  void Rested();
  void LookUpFirst();
  // The row of the message area that shows the message's line `line`, and the line a row shows
  // (-1 for none).
  int RowOf(int line) const { return spaced_ ? 2 * line + 1 : line; }
  int LineOf(int row) const;

  Form1& window_;
  const PlaySettings& settings_;
  bool enabled_;
  // Belongs to the window, which may be gone first.
  QPointer<LookUpPanel> panel_;
  RestingPointer pointer_;
  DictionaryWait wait_;
  ShownMessage message_;
  // The message's rows split into words, once the dictionaries are there.
  std::vector<std::vector<Word>> rows_;
  bool split_ = false;
  bool spaced_ = false;
  int row_ = -1;
  int index_ = -1;
};

}  // namespace kw
