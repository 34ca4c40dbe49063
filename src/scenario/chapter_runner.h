#pragma once

#include "platform/files/data_paths.h"
#include "platform/text/text_file.h"
#include "settings/play_settings.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kw {

class SettingsStore;

// Reads a chapter's scenario file (dat\00 to dat\05) line by line and hands each line to the
// dispatcher, under an error scope that names the file and the line, until a line makes the
// reading wait or the file ends.
class ChapterRunner {
 public:
  // Runs one line: 1 stops the reading, 0 goes on.
  using Dispatch = std::function<int16_t(const QString& line)>;
  enum class Stop {
    kWaits,     // a line waits for the player or a timer
    kEnded,     // the file has ended and is closed
    kAbandoned  // the window closed while a line ran
  };

  explicit ChapterRunner(const DataFolder& data);

  // Opens the chapter's file; a missing file ends the game with the report.
  void Open(int chapter);
  void Close();
  // The file as the scenario names it: "dat\03".
  const QString& FileName() const { return name_; }
  // The number of the line read last, from 1.
  int LineNumber() const { return file_.LineNumber(); }

  // Reads on from the current line. `closed` answers whether the window was closed meanwhile. A
  // line whose work cannot be allocated ends the game with the "out of memory" report naming it.
  Stop ReadOn(const Dispatch& run, const std::function<bool()>& closed);

 private:
  const DataFolder& data_;
  SequentialFile file_;
  QString name_;
};

// What follows the last line of a chapter.
enum class ChapterEnd {
  kFinished,           // the epilogue: the progress is 5 and the end panel shows
  kBackToSelect,       // a replay below the stored progress: the window closes, nothing is stored
  kNextAfterSettings,  // the prologue: the settings dialog, then on to chapter 1
  kNext                // on to the next chapter
};

// Works out the end of the chapter `s.play_Chapter`; the epilogue's end stores the progress 5.
ChapterEnd EndOfChapter(const PlaySettings& s, SettingsStore& store);
// Moves the play on to the next chapter and stores it, whatever was stored before, with the
// settings.
void MoveToNextChapter(PlaySettings& s, SettingsStore& store);

}  // namespace kw
