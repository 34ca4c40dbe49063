#pragma once

#include <QString>

#include <functional>

namespace kw {

class Clock;

// The run-time errors that end the program when the game's data or settings are wrong.
enum class ErrorKind {
  TypeMismatch,         // a text that is no number
  Overflow,             // a number outside 16 bits
  InvalidArgument,      // an argument that cannot be taken (a line too short for its command)
  FileNotFound,         // a scenario, picture or sound file that does not exist
  SubscriptOutOfRange,  // an index outside a list
  InvalidPicture,       // a file that is no readable picture
  OutOfMemory,          // an allocation that failed
};

// "type mismatch", "overflow", ...
QString ErrorKindName(ErrorKind kind);
// The number the original system gave the error: 13, 6, 5, 53, 9, 481, 7.
int ErrorKindNumber(ErrorKind kind);

// Where the program is while an error can arise: the scenario line being executed, or the stored
// setting being converted. Scopes nest; the innermost names the place in the report.
class ErrorScope {
 public:
  explicit ErrorScope(QString where);
  ~ErrorScope();
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

  // "dat\00, line 3: 8,1..." for a scenario line.
  static QString ScenarioLine(const QString& file, int line, const QString& text);

 private:
  QString where_;
};

// The innermost place, or empty.
QString CurrentErrorPlace();

// A text as a report quotes it: control characters written out (a NUL as \0, a tab as \t,
// others as \xNN), and a text longer than a few hundred characters cut in the middle, with a
// mark saying how many characters were left out, so that a report never grows with its data.
QString QuoteForReport(QStringView text);
// The same text whole, of any length, with its control characters written out as QuoteForReport
// writes them.
QString WithControlsWrittenOut(QStringView text);

// One warning line on standard error, written at once: where a bad value or a failure that the
// game plays on after is told by default.
void WarnOnStandardError(const QString& text);

// The report of a fatal error: one line on standard error and, in the game, a modal message box;
// then the process ends with status 1 without writing anything more.
struct FatalReport {
  ErrorKind kind;
  QString detail;  // what failed, such as the missing file's name, as QuoteForReport gives it
  QString where;   // the place from the innermost ErrorScope, as QuoteForReport gives it
  QString Line() const;
};

// How the report reaches the player. The game shows a message box; tests print only.
using FatalPresenter = std::function<void(const FatalReport&)>;
void SetFatalPresenter(FatalPresenter presenter);
// Whether RaiseError also prints the report's line on standard error, as it does unless told
// otherwise. The data checker, which tells every report in its own words, turns it off.
void SetFatalEcho(bool echo);
// The game's presenter: stops every timer of `clock` so nothing runs under the box, then shows it.
FatalPresenter MessageBoxPresenter(Clock& clock, const QString& title);

// Ends the program with the report of `kind`.
[[noreturn]] void RaiseError(ErrorKind kind, const QString& detail = {});

}  // namespace kw
