#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace kw {

// A settings file in the INI form the store keeps, read and written as text. Every value is a
// text: one that the settings library would take for a list or a typed value (`a,b`,
// `@Variant(...)`, `@ByteArray(...)`) reads as it stands in the file and is never decoded. A
// change replaces the one line of its key, so comments, blank lines and the order of the file
// stay as they were; what is written back reads the same in the settings library.
class IniText {
 public:
  // The file's text, or why it is not a settings file: a line that is neither a section, a
  // key=value, a comment (`;`, `#`) nor blank makes the file someone else's.
  struct Parsed;
  static Parsed Parse(const QByteArray& bytes);

  // The text of `section`/`key`; a key before the first section is in "General".
  std::optional<QString> Value(const QString& section, const QString& key) const;
  void Set(const QString& section, const QString& key, const QString& value);
  QByteArray Bytes() const;

 private:
  struct Line {
    QString text;     // as it stands, without its line end
    QString section;  // the section it belongs to (for a header, the one it opens)
    QString key;      // empty unless a key=value line
    qsizetype value_start = 0, value_end = 0;  // where the value stands in `text`
  };
  std::vector<Line> lines_;
  QByteArray bom_;
};

struct IniText::Parsed {
  IniText text;
  QString problem;  // empty when the file is a settings file
  int problem_line = 0;
};

}  // namespace kw
