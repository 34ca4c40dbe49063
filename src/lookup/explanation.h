#pragma once

#include "lookup/word_splitter.h"

#include <QString>
#include <QStringList>

namespace kw {

class EdictIndex;

// What the look-up panel says of a word: the word as written, its reading, its dictionary form
// when it is inflected, and the first few of the dictionary's senses, each shortened.
struct Explanation {
  static constexpr int kSensesShown = 3;
  static constexpr int kSenseLength = 60;

  QString written;
  QString reading;
  QString base;  // empty unless inflected
  bool name = false;
  QStringList senses;

  // The lines the panel shows, which a screen reader reads too.
  QStringList Lines() const;
};

// Explains `word` from `edict`; without the index, or for a word it lacks, the reading alone.
Explanation Explain(const Word& word, const EdictIndex* edict);

}  // namespace kw
