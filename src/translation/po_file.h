#pragma once

#include "platform/files/data_paths.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kw {

// An entry of a gettext catalog as a translation reads it.
struct PoEntry {
  QString context;  // msgctxt; empty without one
  QString id;       // msgid
  QString text;     // msgstr; empty while untranslated
  bool fuzzy = false;
  bool obsolete = false;
  // Where a report places the entry: the line of its msgstr in the file, from 1; 0 when it is
  // not found (an obsolete entry, or one without a context).
  int line = 0;
};

// A place in a PO file that the gettext library could not read, as it tells it.
struct PoProblem {
  QString file;
  int line = 0;    // from 1; 0 when the library names no line
  int column = 0;  // from 1; 0 when it names no column
  QString message;
  // "tl/en.po:12:8: syntax error"
  QString Line() const;
};

struct PoRead {
  std::vector<PoEntry> entries;  // the header entry left out
  std::optional<PoProblem> problem;
};

// Reads a PO file with the gettext library. A file it reports any error in counts as unread:
// the entries are empty and the first problem is told. `shown_name` names the file in the
// problem. The file is read as UTF-8, which every translation tool writes; a header that names
// another character set is a problem.
PoRead ReadPoFile(const NativePath& path, const QString& shown_name);

// An entry of a template, as extraction writes it.
struct PotEntry {
  QString context;
  QString id;
  QStringList comments;  // the translator's notes ("#."), one a line
  // "#:" references: a file and a line in it.
  struct Reference {
    QString file;
    int line = 0;
  };
  std::vector<Reference> references;
};

// Writes a template with the gettext library: the header, then the entries in their order.
// "-" writes to standard output. False, with the library's words in `problem`, when it fails.
bool WritePotFile(const std::vector<PotEntry>& entries, const QString& project,
                  const QString& file_name, QString* problem);

}  // namespace kw
