/*
 * Converts text to 16-bit numbers and back, and does 16-bit arithmetic that raises an error where
 * it would wrap. The arithmetic works in long long and narrows only through Fit16, and CInt16
 * hands it the parsed value too.
 */
#include "settings/numbers.h"

#include "platform/errors/runtime_error.h"

namespace kw {

namespace {

bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

int16_t Fit16(long long value) {
  if (value < -32768 || value > 32767) RaiseError(ErrorKind::Overflow);
  return static_cast<int16_t>(value);
}

}  // namespace

int16_t CInt16(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == QLatin1Char('-') || text[begin] == QLatin1Char('+'))) {
    negative = text[begin] == QLatin1Char('-');
    ++begin;
  }
  // Nothing is left for empty text, blanks alone or a bare sign.
  if (begin == end) RaiseError(ErrorKind::TypeMismatch, QStringLiteral("\"%1\"").arg(text));
  long long value = 0;
  bool too_big = false;
  for (qsizetype i = begin; i < end; ++i) {
    const QChar c = text[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      RaiseError(ErrorKind::TypeMismatch, QStringLiteral("\"%1\"").arg(text));
    // Past 1,000,000 the digits stop adding up, so no length of text can overflow value. The scan
    // still runs on, so "99999999x" is a type mismatch, not an overflow.
    if (!too_big) value = value * 10 + (c.unicode() - '0');
    if (value > 1'000'000) too_big = true;
  }
  if (too_big) RaiseError(ErrorKind::Overflow, QStringLiteral("\"%1\"").arg(text));
  // The sign goes on before the range check, so "-32768" passes while "32768" overflows.
  return Fit16(negative ? -value : value);
}

int16_t Add16(int a, int b) {
  return Fit16(static_cast<long long>(a) + b);
}
int16_t Mul16(int a, int b) {
  return Fit16(static_cast<long long>(a) * b);
}
int16_t Abs16(int a) {
  // Abs16(-32768) is 32768, which overflows.
  return Fit16(a < 0 ? -static_cast<long long>(a) : a);
}

QString IntegerText(int value) {
  return QString::number(value);
}

QString TwoDigit(int value) {
  const QString digits = QString::number(value < 0 ? -static_cast<long long>(value) : value);
  const QString padded = digits.size() < 2 ? QStringLiteral("0") + digits : digits;
  return value < 0 ? QStringLiteral("-") + padded : padded;
}

}  // namespace kw
