#pragma once

#include "scenario/form1_listener.h"
#include "settings/stored_keys.h"

#include <QString>

#include <memory>
#include <optional>

namespace kw {

class DataFolder;
class Form1;
class SettingsStore;
struct Game;

// Where a chapter was left: the chapter, the line of the message that was waiting, and a check
// of the chapter's lines up to it. The port keeps it in the store's section "resume", apart from
// the game's own settings.
struct KeptPlace {
  int chapter = -1;
  int line = 0;
  QString check;

  bool operator==(const KeptPlace&) const = default;
};

inline const QString kResumeSection = kResumeChapter.Section();

// The kept place, or nothing when the section is absent, emptied or holds what the port never
// writes.
std::optional<KeptPlace> ReadKeptPlace(const SettingsStore& store);
void WriteKeptPlace(SettingsStore& store, const KeptPlace& place);
// Empties the section; writes nothing when no place is kept.
void DropKeptPlace(SettingsStore& store);

// A chapter's file read up to a line: the check of lines 1 to `line`, the text of that line, and
// whether the hero is named before it. Nothing when the file cannot be found or ends before the
// line.
struct ChapterLines {
  QString check;
  QString last;
  bool names_hero = false;
};
std::optional<ChapterLines> ReadChapterLines(const DataFolder& data, int chapter, int line);

// The check of a chapter's lines read one after another, so that the check up to each waiting
// message costs only the lines since the one before.
class RunningCheck {
 public:
  explicit RunningCheck(const DataFolder& data);
  ~RunningCheck();
  // Starts over at `chapter`'s first line.
  void Open(int chapter);
  // The check of lines 1 to `line`, or nothing when the file ends before it or cannot be read.
  std::optional<QString> UpTo(int line);

 private:
  struct Reading;
  const DataFolder& data_;
  int chapter_ = -1;
  std::unique_ptr<Reading> reading_;
};

// Resume for one game window. The place of the last message of a chapter that waited for the
// player is kept from the moment it waits, so a window closed, a game killed or a machine
// switched off in the middle of a chapter goes on from there. When that chapter opens again the
// player is asked once whether to go on from there; yes reads the chapter at once up to that
// message and shows it, no starts the chapter from its beginning and forgets the place. A place
// whose chapter's lines up to it have changed since is forgotten without asking. The end of the
// chapter forgets it too, and gives back the place of another chapter that was kept when this one
// opened.
class Resume {
 public:
  Resume(Form1& window, Game& game);

  // The line to go on from, 0 from the beginning.
  int ChapterOpened(int chapter);
  // The chapter opened to go to a message at once, as loading a saved moment or going back does:
  // nothing is asked, and the place kept follows the reading from there.
  void ChapterOpenedAt(int chapter);
  // `skipped`: skip passed the message over, and it never waited for the player; its place is
  // kept only if skip stops there.
  void MessageShown(const ShownMessage& message, bool skipped = false);
  // Keeps the place of the message skip stopped at, or of the last one it passed.
  void SkipStopped();
  void ChapterEnded(int chapter);
  void WindowClosing();

  // The question, for tests: "前回の続きから…".
  static QString Question(const QString& speaker, const QString& first_line);
  // The question's own words, the paragraph before the quoted message.
  static const QString kAsked;

 private:
  // Asks the player, quoting the message; true for yes.
  bool Ask(const QString& message_line, const QString& hero_name);

  // Keeps the place of the message at `line` of the chapter being read, unless it is kept.
  void Keep(int line);

  Form1& window_;
  Game& game_;
  int chapter_ = -1;  // the chapter being read, -1 between chapters
  int line_ = 0;      // the last message of it that waited for the player
  RunningCheck check_;
  std::optional<KeptPlace> kept_;     // what this window last kept
  std::optional<KeptPlace> earlier_;  // another chapter's place, kept when this one opened
};

}  // namespace kw
