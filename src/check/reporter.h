#pragma once

#include "check/checker.h"
#include "check/words.h"

namespace kw::check {

// Where the checks of a line tell what they found: the checker places each report at the file
// and the line it is reading, so a check needs to know only the column.
class Reporter {
 public:
  virtual void Report(Severity severity, int column, const char* kind, const Words& message) = 0;

  void Error(int column, const char* kind, const Words& message) {
    Report(Severity::kError, column, kind, message);
  }
  void Warning(int column, const char* kind, const Words& message) {
    Report(Severity::kWarning, column, kind, message);
  }

 protected:
  ~Reporter() = default;
};

}  // namespace kw::check
