#pragma once

#include "platform/files/data_paths.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kw::check {

enum class Severity {
  kWarning,  // the game plays on, but the author likely did not mean it
  kError,    // the game would end there with a run-time error
};

// A part of a report's message that comes from outside the program: a file's name, the text of
// a scenario line, the hero's name given on the command line. (start, length) in the message.
struct Outside {
  qsizetype start = 0;
  qsizetype length = 0;
  bool operator==(const Outside&) const = default;
};

// One problem, placed as compilers place theirs.
struct Diagnostic {
  QString file;    // relative to the data folder: "dat/03", "img/back09"
  int line = 0;    // from 1; 0 when the problem is the file's as a whole
  int column = 0;  // from 1, in characters of the decoded line; 0 when it is the line's
  Severity severity = Severity::kError;
  QString kind;     // a name that stays the same between versions: "missing-picture"
  QString message;  // with its outside parts as they are
  std::vector<Outside> outside;

  bool operator==(const Diagnostic&) const = default;
};

struct Options {
  // A name for the hero to count messages with, besides the default one; blank for none.
  QString hero_name;
};

struct Result {
  // False when the data folder itself cannot be read; nothing else is then reported.
  bool readable = true;
  QString unreadable_reason;

  std::vector<Diagnostic> diagnostics;
  QStringList hero_names;  // the names the messages were counted with, the default first
  int chapters = 0;        // chapter files read
  int lines = 0;
  int pictures = 0;  // distinct picture and sound files that the chapters name and that exist
  int sounds = 0;

  int Errors() const;
  int Warnings() const;
};

// Reads dat\00 to dat\05 of `data` with the game's reader, conversions and lookups, and reports
// every problem that playing them in a new game would meet, in the order the game meets them,
// then the files of img and snd that no chapter uses. Run-time errors must be caught as
// CaughtError (CatchRunTimeErrors) while it runs.
Result CheckDataFolder(const DataFolder& data, const Options& options);

}  // namespace kw::check
