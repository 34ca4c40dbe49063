/*
 * Turns a finished Result into terminal lines, a summary, JSON or an exit status, and changes
 * nothing in it. The two forms part over text from outside: FormatDiagnostic quotes it through
 * Shown, while ToJson keeps the message as it is and runs the finished document through
 * EscapeControls. Summary serves both forms, and for an unreadable folder it gives the reason in
 * place of the counts.
 */
#include "check/report.h"

#include "platform/errors/runtime_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>

namespace kw::check {

namespace {

// The word goes into both the terminal line and the JSON, so a change here reaches the tools that
// read either.
const char* SeverityName(Severity severity) {
  return severity == Severity::kError ? "error" : "warning";
}

// The message with its outside parts quoted.
QString Shown(const Diagnostic& d) {
  const QStringView message(d.message);
  QString shown;
  qsizetype from = 0;
  for (const Outside& part : d.outside) {
    // Parts are taken in rising order without overlap, and `from` never moves back. For "picture X
    // missing" with the part {8, 1}, "picture " is copied, X is quoted, `from` becomes 9 and "
    // missing" follows after the loop.
    if (part.start < from || part.length < 0 || part.start + part.length > message.size()) continue;
    shown += message.mid(from, part.start - from);
    shown += QuoteForReport(message.mid(part.start, part.length));
    from = part.start + part.length;
  }
  shown += message.mid(from);
  return shown;
}

// Qt writes DEL, the C1 controls and the line and paragraph separators into a string as they
// are, and a terminal may act on them; escaped, the JSON says the same.
QByteArray EscapeControls(const QByteArray& json) {
  QByteArray out;
  out.reserve(json.size());
  auto escape = [&out](unsigned code) {
    out += "\\u" + QByteArray::number(code, 16).rightJustified(4, '0');
  };
  for (qsizetype i = 0; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    // Gives 0 past the end, which matches none of the continuation bytes tested below.
    const auto next = [&](qsizetype k) {
      return i + k < json.size() ? static_cast<unsigned char>(json[i + k]) : 0u;
    };
    if (byte == 0x7F) {
      escape(0x7F);
    } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
      // After the lead byte 0xC2 the second UTF-8 byte equals the code point, so C2 85 is U+0085.
      // The extra step of `i` passes over that byte.
      escape(next(1));
      i += 1;
    } else if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
      // E2 80 A8 is U+2028 and E2 80 A9 is U+2029; three bytes are used up, one of them by the
      // loop's own step.
      escape(next(2) == 0xA8 ? 0x2028 : 0x2029);
      i += 2;
    } else {
      out += json[i];
    }
  }
  return out;
}

}  // namespace

QString FormatDiagnostic(const Diagnostic& d) {
  QString place = QuoteForReport(d.file);
  if (d.line > 0) place += QLatin1Char(':') + QString::number(d.line);
  if (d.line > 0 && d.column > 0) place += QLatin1Char(':') + QString::number(d.column);
  // The texts are given to one arg() call, which replaces all the places at once; chained calls
  // would take a "%1" inside a file's name or message for a place to fill.
  return QStringLiteral("%1: %2: %3 [%4]")
      .arg(place, QLatin1String(SeverityName(d.severity)), Shown(d), d.kind);
}

QString Summary(const Result& result) {
  if (!result.readable)
    return QStringLiteral("the data folder cannot be read: ") + result.unreadable_reason;
  auto count = [](int n, const char* one, const char* many) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
  };
  QString problems;
  if (result.diagnostics.empty()) {
    problems = QStringLiteral("no problems");
  } else {
    problems = count(result.Errors(), "error", "errors") + QStringLiteral(", ") +
               count(result.Warnings(), "warning", "warnings");
  }
  return QStringLiteral("%1, %2, %3 and %4 checked: %5")
      .arg(count(result.chapters, "chapter", "chapters"), count(result.lines, "line", "lines"),
           count(result.pictures, "picture", "pictures"), count(result.sounds, "sound", "sounds"),
           problems);
}

QByteArray ToJson(const Result& result, const QString& folder) {
  QJsonObject root;
  root[QStringLiteral("folder")] = folder;
  if (!result.readable) {
    // An unreadable folder gives an object with only "folder" and "error"; the counts and the
    // diagnostics are left out.
    root[QStringLiteral("error")] = Summary(result);
    return EscapeControls(QJsonDocument(root).toJson(QJsonDocument::Indented));
  }
  root[QStringLiteral("hero_names")] = QJsonArray::fromStringList(result.hero_names);
  root[QStringLiteral("chapters")] = result.chapters;
  root[QStringLiteral("lines")] = result.lines;
  root[QStringLiteral("pictures")] = result.pictures;
  root[QStringLiteral("sounds")] = result.sounds;
  root[QStringLiteral("errors")] = result.Errors();
  root[QStringLiteral("warnings")] = result.Warnings();
  QJsonArray diagnostics;
  for (const Diagnostic& d : result.diagnostics) {
    QJsonObject o;
    o[QStringLiteral("file")] = d.file;
    // An unknown line or column is written as null, so both keys are there in each diagnostic.
    o[QStringLiteral("line")] = d.line > 0 ? QJsonValue(d.line) : QJsonValue();
    o[QStringLiteral("column")] = d.line > 0 && d.column > 0 ? QJsonValue(d.column) : QJsonValue();
    o[QStringLiteral("severity")] = QLatin1String(SeverityName(d.severity));
    o[QStringLiteral("kind")] = d.kind;
    o[QStringLiteral("message")] = d.message;
    diagnostics.append(o);
  }
  // QJsonArray is a value: it goes into the root only once it is filled.
  root[QStringLiteral("diagnostics")] = diagnostics;
  root[QStringLiteral("summary")] = Summary(result);
  return EscapeControls(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// Warnings alone leave the status at 0.
int ExitStatus(const Result& result) {
  if (!result.readable) return 2;
  return result.Errors() > 0 ? 1 : 0;
}

}  // namespace kw::check
