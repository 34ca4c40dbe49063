#pragma once

#include <QString>
#include <QStringList>

namespace kw::test {

// How a program ended and what it wrote.
struct Outcome {
  int status = -1;  // -1 when it crashed or did not end in time
  QString out, err;
};

// Runs `program`, one of the build's programs that lie beside the tests, and waits for it at most
// `timeout_ms`. Its standard output goes to `out_file` when one is given (such as /dev/full).
Outcome RunProgram(const QString& program, const QStringList& arguments, int timeout_ms,
                   const QString& out_file = {});

}  // namespace kw::test
