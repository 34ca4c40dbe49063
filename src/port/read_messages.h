#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>

namespace kw {

class UserFiles;

// The messages the player has seen, per chapter, in read/NN of the player's data folder. A
// message is known by its line and by a hash of its words as the chapter writes them, so a
// message the chapter's file changes, or moves to another line, counts as unread again. Marks
// are kept in memory and written when Flush() is called, so skipping through many messages does
// not write a file for each. A file there that the program did not write is left alone: the
// marks of that chapter are then kept for this run only.
class ReadMessages {
 public:
  explicit ReadMessages(UserFiles& files) : files_(files) {}

  bool Seen(int chapter, int line, const QStringList& written);
  void Mark(int chapter, int line, const QStringList& written);
  // Writes the chapters with new marks.
  void Flush();

  static QString FileName(int chapter);

 private:
  struct Chapter {
    std::set<std::pair<int, QString>> seen;
    bool dirty = false;
    bool writable = true;
  };
  Chapter& Of(int chapter);

  UserFiles& files_;
  std::map<int, Chapter> chapters_;
};

}  // namespace kw
