#include "platform/runtime_error.h"

#include "platform/clock.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kw {

namespace {
std::vector<QString>& Places() {
  static std::vector<QString> places;
  return places;
}
FatalPresenter& Presenter() {
  static FatalPresenter presenter;
  return presenter;
}
}  // namespace

QString ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::TypeMismatch:
      return QStringLiteral("type mismatch");
    case ErrorKind::Overflow:
      return QStringLiteral("overflow");
    case ErrorKind::InvalidArgument:
      return QStringLiteral("invalid argument");
    case ErrorKind::FileNotFound:
      return QStringLiteral("file not found");
    case ErrorKind::SubscriptOutOfRange:
      return QStringLiteral("subscript out of range");
    case ErrorKind::InvalidPicture:
      return QStringLiteral("invalid picture");
  }
  return QStringLiteral("error");
}

int ErrorKindNumber(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::TypeMismatch:
      return 13;
    case ErrorKind::Overflow:
      return 6;
    case ErrorKind::InvalidArgument:
      return 5;
    case ErrorKind::FileNotFound:
      return 53;
    case ErrorKind::SubscriptOutOfRange:
      return 9;
    case ErrorKind::InvalidPicture:
      return 481;
  }
  return 0;
}

ErrorScope::ErrorScope(QString where) : where_(std::move(where)) {
  Places().push_back(where_);
}

ErrorScope::~ErrorScope() {
  Places().pop_back();
}

QString ErrorScope::ScenarioLine(const QString& file, int line, const QString& text) {
  return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(text);
}

QString CurrentErrorPlace() {
  return Places().empty() ? QString() : Places().back();
}

QString FatalReport::Line() const {
  QString line = QStringLiteral("kw_pellimor: run-time error %1: %2")
                     .arg(ErrorKindNumber(kind))
                     .arg(ErrorKindName(kind));
  if (!detail.isEmpty()) line += QStringLiteral(" (%1)").arg(detail);
  if (!where.isEmpty()) line += QStringLiteral(" at ") + where;
  return line;
}

void SetFatalPresenter(FatalPresenter presenter) {
  Presenter() = std::move(presenter);
}

FatalPresenter MessageBoxPresenter(Clock& clock) {
  return [&clock](const FatalReport& report) {
    clock.StopAllTimers();
    QString text = QStringLiteral("実行時エラー '%1':\n%2")
                       .arg(ErrorKindNumber(report.kind))
                       .arg(ErrorKindName(report.kind));
    if (!report.detail.isEmpty()) text += QStringLiteral("\n\n") + report.detail;
    if (!report.where.isEmpty()) text += QStringLiteral("\n\n") + report.where;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ミルトワ パレッタ"), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // the report quotes a scenario line as it stands
    box.exec();
  };
}

void RaiseError(ErrorKind kind, const QString& detail) {
  const FatalReport report{kind, detail, CurrentErrorPlace()};
  std::fprintf(stderr, "%s\n", qUtf8Printable(report.Line()));
  std::fflush(stderr);
  if (Presenter()) Presenter()(report);
  std::_Exit(1);
}

}  // namespace kw
