#pragma once

#include "platform/data_paths.h"
#include "translation/translation.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kw::storyboard {

struct Options {
  // The name the scripted player types when the game asks; blank for the default name.
  QString hero_name;
  // The translation the story is played in; none plays it as written.
  const Translation* translation = nullptr;
};

// One message that waits for the player, as the game window shows it.
struct Frame {
  int chapter = 0;
  QString file;  // "dat/03"
  int line = 0;  // of the message's command, from 1
  QString speaker;
  // The message's lines that the message area shows, the hero's name in place of "＠", and how
  // many more it has, which the area does not show.
  QStringList lines;
  qsizetype lines_not_shown = 0;
  QString picture;  // the game window's picture: "03-0017.png"
  // When the message was played translated: the speaker and the text the picture shows.
  std::optional<QString> translated_speaker;
  QString translated_text;
};

// A run-time error that ended a chapter's play.
struct Stop {
  QString what;     // "run-time error 53: file not found (img\back12)"
  QString where;    // "dat\03, line 17: 3,12", or empty
  QString picture;  // the game window at that moment: "03-stop.png"
};

// Everything one chapter showed, in order, and the error that stopped it, if one did.
struct ChapterBoard {
  int chapter = 0;
  QString file;  // "dat/03"
  std::vector<Frame> frames;
  std::optional<Stop> stop;
};

// Where the pictures go as they are taken, each with its file name in the board's folder.
using PictureSink = std::function<void(const QString& name, const QImage& picture)>;

// Plays the story of `data` headless on the virtual clock as a new game, from the prologue to
// the end panel, with the new-game settings: a scripted player types `options.hero_name` when
// asked, accepts the display settings and presses Enter at every message that waits, after the
// game window's picture has gone to `pictures`. A run-time error stops the chapter it happens
// in; the play goes on with the next chapter in a new game window, with the settings and the
// sprite lists as the error left them. Run-time errors must be caught as CaughtError
// (CatchRunTimeErrors) while it runs.
std::vector<ChapterBoard> PlayStory(const DataFolder& data, const Options& options,
                                    const PictureSink& pictures);

// The page that shows the board in order, each picture with its chapter, line and text (a
// translated message's translation beside the message as written), every
// text from the story, the folder's name and the hero's name with its control characters written
// out as the error reports write them (a page cannot hold them) and never taken for markup.
QString IndexHtml(const std::vector<ChapterBoard>& boards, const QString& folder,
                  const QString& hero_name);

// Plays the story and writes the pictures and index.html into `out`, which is made when it is
// not there. Each file takes the place of whatever had its name: a link in `out` is replaced,
// and nothing outside `out` is written. False, with `failure` naming the file and the reason,
// when a file cannot be written.
bool WriteStoryboard(const DataFolder& data, const QString& out, const Options& options,
                     std::vector<ChapterBoard>& boards, QString& failure);

}  // namespace kw::storyboard
