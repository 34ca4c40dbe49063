#pragma once

#include <QLoggingCategory>

namespace kw {

// The trace for people who make or translate the data: every executed scenario line with its
// file and number, every chapter opened and ended, and every data file looked up with the file
// found. Off by default; QT_LOGGING_RULES="kw.scenario.debug=true" turns it on. While it is off,
// a trace point costs one test of a flag.
Q_DECLARE_LOGGING_CATEGORY(lcScenario)

}  // namespace kw
