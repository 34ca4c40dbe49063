#pragma once

#include "platform/files/data_paths.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kw {

// A message of the story as its chapter's file writes it: "＠" stands where the hero's name
// will.
struct StoryMessage {
  int chapter = 0;
  int line = 0;  // in the chapter's file, from 1
  QString speaker;
  QStringList lines;
  // The chapter's file as reports name it: "dat/03".
  QString File() const;
  // The message's place: "dat/03:78", which is also its context in a translation.
  QString Place() const;
  // The lines as a translation's entry holds them: joined with line ends.
  QString Text() const { return lines.join(QLatin1Char('\n')); }
};

// The chapter's file as reports name it: "dat/03".
QString ChapterFileShown(int chapter);
// The place of line `line` of the chapter: "dat/03:78".
QString MessagePlace(int chapter, int line);

// Every message of every chapter the data folder holds, in the order the story tells them. A
// chapter whose file is missing has none; a message line too short to hold a message is passed
// over (playing it ends the game, which the data checker reports).
std::vector<StoryMessage> ReadStoryMessages(const DataFolder& data);

}  // namespace kw
