#pragma once

#include "check/checker.h"
#include "platform/files/data_paths.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>
#include <vector>

namespace kw::check {

// A report's words, with the parts that come from outside the program marked: the names of files
// and the text of scenario lines, the hero's name from the command line. The compiler form
// quotes those parts and JSON gives them as they are.
class Words {
 public:
  Words() = default;
  // Implicit, so that the program's own words are given as they are.
  Words(QString ours) : text_(std::move(ours)) {}

  static Words Theirs(const QString& text) {
    Words words(text);
    if (!text.isEmpty()) words.outside_.push_back({0, text.size()});
    return words;
  }

  // `pattern` with %1 to %9 in it replaced by the words given.
  static Words Format(QStringView pattern, std::initializer_list<Words> args) {
    Words words;
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
      const int n = pattern[i + 1].digitValue();
      if (pattern[i] != QLatin1Char('%') || n < 1 || n > static_cast<int>(args.size())) continue;
      words += pattern.mid(from, i - from).toString();
      words += *(args.begin() + (n - 1));
      from = i + 2;
      ++i;
    }
    words += pattern.mid(from).toString();
    return words;
  }

  Words& operator+=(const Words& more) {
    for (const Outside& part : more.outside_)
      outside_.push_back({part.start + text_.size(), part.length});
    text_ += more.text_;
    return *this;
  }
  friend Words operator+(Words words, const Words& more) { return words += more; }

  const QString& Text() const { return text_; }
  const std::vector<Outside>& OutsideParts() const { return outside_; }

 private:
  QString text_;
  std::vector<Outside> outside_;
};

inline Words Quoted(const Words& text) {
  return QStringLiteral("\"") + text + QStringLiteral("\"");
}

// A file's name in a report.
inline Words Display(const QString& folder, const QString& name) {
  return Words::Theirs(DataFolder::Display(folder, name));
}

}  // namespace kw::check
