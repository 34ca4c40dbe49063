#pragma once

#include "platform/errors/runtime_error.h"

namespace kw {

// A run-time error caught instead of ending the program, for the programs that run the game's
// own code over a data folder and go on after an error: the checker and the storyboard.
struct CaughtError {
  FatalReport report;
};

// From now on every run-time error throws CaughtError. The throw must never pass through Qt's
// event dispatch, so whoever installs it calls the game's handlers directly rather than sending
// input events.
inline void CatchRunTimeErrors() {
  SetFatalPresenter([](const FatalReport& report) { throw CaughtError{report}; });
}

}  // namespace kw
