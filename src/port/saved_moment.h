#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

namespace kw {

class DataFolder;

// A moment of the story the player saved: the waiting message of a chapter, a check of the
// chapter's lines up to it (as resume keeps its place), the hero's name as it was then, and what
// the slot panel shows of it.
struct SavedMoment {
  int chapter = 0;
  int line = 0;
  QString check;
  QString hero_name;
  QDateTime saved;  // in UTC
  QString speaker;  // the message's speaker, empty for narration
  QString text;     // the beginning of the message's first line, as the player read it
  QImage picture;   // the window at that moment, small; null when none was kept
};

// The file of a saved moment: a JSON object with a format name and version, the picture as a
// PNG in base64. Bounded so a stray file of any size is never read whole.
inline constexpr qint64 kMomentFileMax = 2 * 1024 * 1024;
QByteArray EncodeMoment(const SavedMoment& moment);
// Nothing for a file the program did not write: damaged, foreign, of another version, or
// holding a value it never writes.
std::optional<SavedMoment> DecodeMoment(const QByteArray& bytes);

// Whether the chapter's file still reads as it did up to the moment's message: the same lines,
// the last of them a message that waits.
bool ChapterStillLeadsTo(const DataFolder& data, const SavedMoment& moment);

}  // namespace kw
