#pragma once

#include "check/checker.h"

#include <QByteArray>
#include <QString>

namespace kw::check {

// How a check's result is written out: to the terminal as compilers write their problems, or as
// JSON for other tools.

// "dat/03:17:3: error: ... [missing-picture]", the file's name and the outside parts of the
// message quoted as the run-time error report quotes them (QuoteForReport), so that no control
// character reaches the terminal as it is and a long name is cut.
QString FormatDiagnostic(const Diagnostic& d);
// "6 chapters, 523 lines, 29 pictures and 11 sounds checked: 2 errors, 1 warning"
QString Summary(const Result& result);
// Everything as one JSON object, for other tools: names as they are, control characters escaped.
QByteArray ToJson(const Result& result, const QString& folder);
// 0 without errors, 1 with errors, 2 when the folder cannot be read.
int ExitStatus(const Result& result);

}  // namespace kw::check
