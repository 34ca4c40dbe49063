#pragma once

#include <QString>

#include <cstdint>

namespace kw {

// The numeric conversion shared by scenario arguments and stored settings: a decimal integer with
// an optional sign, blanks around it ignored. Text that is no such number is a type mismatch, a
// number outside -32768 to 32767 an overflow.
int16_t CInt16(const QString& text);

// 16-bit signed arithmetic as the game computes it: a result outside 16 bits is an overflow.
int16_t Add16(int a, int b);
int16_t Mul16(int a, int b);
int16_t Abs16(int a);
// The integer text of a value: "3", "10", "-1".
QString IntegerText(int value);
// A number written with at least two digits, the sign kept: 7 -> "07", 105 -> "105", -5 -> "-05".
QString TwoDigit(int value);

}  // namespace kw
