#include "platform/runtime_error.h"

#include "platform/clock.h"
#include "platform/widgets.h"

#include <QCoreApplication>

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
bool& Echo() {
  static bool echo = true;
  return echo;
}
}  // namespace

namespace {

// Each kind with the number and the words the original system reported it with.
struct KindInfo {
  ErrorKind kind;
  int number;
  const char* name;
};
constexpr KindInfo kKinds[] = {
    {ErrorKind::TypeMismatch, 13, "type mismatch"},
    {ErrorKind::Overflow, 6, "overflow"},
    {ErrorKind::InvalidArgument, 5, "invalid argument"},
    {ErrorKind::FileNotFound, 53, "file not found"},
    {ErrorKind::SubscriptOutOfRange, 9, "subscript out of range"},
    {ErrorKind::InvalidPicture, 481, "invalid picture"},
};

const KindInfo& InfoOf(ErrorKind kind) {
  for (const KindInfo& info : kKinds)
    if (info.kind == kind) return info;
  return kKinds[0];
}

}  // namespace

QString ErrorKindName(ErrorKind kind) {
  return QString::fromLatin1(InfoOf(kind).name);
}

int ErrorKindNumber(ErrorKind kind) {
  return InfoOf(kind).number;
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
  QString line = QStringLiteral("%1: run-time error %2: %3")
                     .arg(QCoreApplication::applicationName())
                     .arg(ErrorKindNumber(kind))
                     .arg(ErrorKindName(kind));
  if (!detail.isEmpty()) line += QStringLiteral(" (%1)").arg(detail);
  if (!where.isEmpty()) line += QStringLiteral(" at ") + where;
  return line;
}

void SetFatalPresenter(FatalPresenter presenter) {
  Presenter() = std::move(presenter);
}

void SetFatalEcho(bool echo) {
  Echo() = echo;
}

FatalPresenter MessageBoxPresenter(Clock& clock, const QString& title) {
  return [&clock, title](const FatalReport& report) {
    clock.StopAllTimers();
    QString text = QStringLiteral("実行時エラー '%1':\n%2")
                       .arg(ErrorKindNumber(report.kind))
                       .arg(ErrorKindName(report.kind));
    if (!report.detail.isEmpty()) text += QStringLiteral("\n\n") + report.detail;
    if (!report.where.isEmpty()) text += QStringLiteral("\n\n") + report.where;
    // Plain text: the report quotes a scenario line as it stands.
    MakeMessageBox(QMessageBox::Critical, title, text)->exec();
  };
}

void RaiseError(ErrorKind kind, const QString& detail) {
  const FatalReport report{kind, detail, CurrentErrorPlace()};
  if (Echo()) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(report.Line()));
    std::fflush(stderr);
  }
  if (Presenter()) Presenter()(report);
  std::_Exit(1);
}

}  // namespace kw
