/*
 * Explain() copies what the splitter knows of a word and adds the dictionary's senses where an
 * index and an entry exist, and Lines() lays that out as text.
 */
#include "lookup/explanation.h"

#include "lookup/edict.h"

namespace kw {

namespace {

QString Shortened(const QString& text) {
  if (text.size() <= Explanation::kSenseLength) return text;
  // One unit is kept for the ellipsis: 61 units become at most 59 and the "…".
  return text.left(Explanation::kSenseLength - 1).trimmed() + QChar(u'…');
}

}  // namespace

QStringList Explanation::Lines() const {
  QStringList lines{written};
  if (!reading.isEmpty() && reading != written) lines << reading;
  if (name) lines << QStringLiteral("主人公の名前 (the hero's name)");
  if (!base.isEmpty()) lines << QStringLiteral("辞書形 %1").arg(base);
  for (int i = 0; i < senses.size(); ++i)
    lines << (senses.size() > 1 ? QStringLiteral("%1. %2").arg(i + 1).arg(senses[i]) : senses[i]);
  return lines;
}

Explanation Explain(const Word& word, const EdictIndex* edict) {
  Explanation e;
  e.written = word.written;
  e.reading = word.reading;
  e.name = word.name;
  if (word.Inflected()) e.base = word.base;
  if (!word.LooksUp() || !edict) return e;
  std::optional<EdictEntry> entry = edict->Find(word.base, word.reading, word.part);
  // The dictionary form goes first; the written form is tried only when that finds nothing.
  if (!entry && word.Inflected()) entry = edict->Find(word.written, word.reading, word.part);
  if (!entry) return e;
  for (const QStringList& sense : entry->senses) {
    if (e.senses.size() == Explanation::kSensesShown) break;
    e.senses << Shortened(sense.join(QStringLiteral("; ")));
  }
  return e;
}

}  // namespace kw
