#pragma once

#include <QString>

namespace kw {

// A message as one text, as the screen reader reads it, the text feed sends it, resume asks with
// it and the slot panel shows it: the speaker, then the lines in 「」; a message without a speaker
// is its lines alone.
inline QString MessageText(const QString& speaker, const QString& lines) {
  if (speaker.isEmpty()) return lines;
  return speaker + QStringLiteral("「") + lines + QStringLiteral("」");
}

}  // namespace kw
