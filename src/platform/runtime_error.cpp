#include "platform/runtime_error.h"

#include "platform/clock.h"
#include "platform/widgets.h"
#include "platform/write_behind_store.h"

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
    {ErrorKind::OutOfMemory, 7, "out of memory"},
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

namespace {

// A quoted text of up to kWhole characters is shown whole; a longer one as its first kHead and
// its last kTail characters.
constexpr qsizetype kWhole = 300;
constexpr qsizetype kHead = 220;
constexpr qsizetype kTail = 60;

// "\x1B", "\u0085": a backslash, `kind` and the code in hexadecimal.
void AppendCode(QString& out, char kind, char16_t code, int digits) {
  out += QLatin1Char('\\');
  out += QLatin1Char(kind);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += QLatin1Char("0123456789ABCDEF"[(code >> shift) & 0xF]);
}

// Appends `text` with its control characters written out; Japanese text and every other
// printable character stay as they are.
void AppendVisibly(QString& out, QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += text.mid(i++, 2);
    } else if (u == 0) {
      out += QLatin1String("\\0");
    } else if (u == u'\t') {
      out += QLatin1String("\\t");
    } else if (u == u'\n') {
      out += QLatin1String("\\n");
    } else if (u == u'\r') {
      out += QLatin1String("\\r");
    } else if (u < 0x20 || u == 0x7F) {
      AppendCode(out, 'x', u, 2);
    } else if ((u >= 0x80 && u <= 0x9F) || u == 0x2028 || u == 0x2029 || c.isSurrogate()) {
      // The C1 controls, Unicode's line and paragraph separators, half a surrogate pair.
      AppendCode(out, 'u', u, 4);
    } else {
      out += c;
    }
  }
}

}  // namespace

QString WithControlsWrittenOut(QStringView text) {
  QString out;
  out.reserve(text.size());
  AppendVisibly(out, text);
  return out;
}

QString QuoteForReport(QStringView text) {
  QString out;
  if (text.size() <= kWhole) {
    AppendVisibly(out, text);
    return out;
  }
  // A cut never parts the two halves of a surrogate pair.
  qsizetype head = kHead;
  if (text[head - 1].isHighSurrogate()) --head;
  qsizetype tail = kTail;
  if (text[text.size() - tail].isLowSurrogate()) --tail;
  AppendVisibly(out, text.first(head));
  out += QStringLiteral("[... %1 characters left out ...]").arg(text.size() - head - tail);
  AppendVisibly(out, text.last(tail));
  return out;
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
  const FatalReport report{kind, QuoteForReport(detail), QuoteForReport(CurrentErrorPlace())};
  if (Echo()) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(report.Line()));
    std::fflush(stderr);
  }
  if (Presenter()) Presenter()(report);
  // What the run wrote before the failure still reaches the file; nothing is written after it.
  WriteBehindStore::FinishAll();
  std::_Exit(1);
}

}  // namespace kw
