#pragma once

#include "lookup/word_splitter.h"
#include "platform/time/clock.h"
#include "port/look_up/dictionary_wait.h"
#include "port/look_up/resting_pointer.h"
#include "settings/play_settings.h"

#include <QObject>
#include <QTextBlock>

#include <vector>

class QKeyEvent;

namespace kw {

class BacklogPanel;
class LookUpPanel;

// Looking a word up in the backlog, on any line, as in the message window: the pointer resting on
// a word, or the look-up key on the caret's line, opens the look-up panel beside it; Left and
// Right go from word to word of the line, Escape closes the panel (the backlog stays), and so
// does the pointer moving off the word or the list scrolling. It lives as long as the backlog's
// panel it is made for.
class BacklogLookUp final : public QObject {
 public:
  static constexpr int kRestingMs = RestingPointer::kRestingMs;

  BacklogLookUp(BacklogPanel& backlog, Clock& clock, const PlaySettings& settings);
  ~BacklogLookUp() override;

  LookUpPanel* Panel() const { return panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Key(const QKeyEvent& event);
  void Rested();
  void LookUpFirst();
  // Opens the panel on the word of `block` at `position` in it, or on its first word to look up
  // from there on (`step` 1) or back (-1); false when there is none.
  bool OpenAt(const QTextBlock& block, int position, int step);
  QRect WordRect(const QTextBlock& block, const Word& word) const;
  void Close();

  BacklogPanel& backlog_;
  const PlaySettings& settings_;
  LookUpPanel* panel_;
  RestingPointer pointer_;
  DictionaryWait wait_;
  QTextBlock block_;
  std::vector<Word> words_;
  int index_ = -1;
};

}  // namespace kw
