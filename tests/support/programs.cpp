/*
 * Runs a program from the test binary's own folder, so the result does not depend on the working
 * directory or on PATH.
 */
#include "support/programs.h"

#include <QCoreApplication>
#include <QProcess>

namespace kw::test {

Outcome RunProgram(const QString& program, const QStringList& arguments, int timeout_ms,
                   const QString& out_file) {
  QProcess process;
  if (!out_file.isEmpty()) process.setStandardOutputFile(out_file);
  process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
  Outcome run;
  // A timeout or a failed start leaves the default outcome, status -1 with no output.
  if (!process.waitForFinished(timeout_ms)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace kw::test
