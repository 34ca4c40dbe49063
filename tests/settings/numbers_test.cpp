/*
 * Checks the conversion between text and 16-bit integers and the arithmetic that must stay in that
 * range. Bad input ends the process with code 1, so those cases run in a child process.
 */
#include "settings/numbers.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(NumbersTest, ConvertsDecimalIntegersWithBlanksAndSign) {
  EXPECT_EQ(CInt16("3"), 3);
  EXPECT_EQ(CInt16("  -12 "), -12);
  EXPECT_EQ(CInt16("+7"), 7);
  EXPECT_EQ(CInt16("007"), 7);
  EXPECT_EQ(CInt16("32767"), 32767);
  EXPECT_EQ(CInt16("-32768"), -32768);
}

TEST(NumbersTest, TextThatIsNoNumberIsATypeMismatch) {
  for (const char* text : {"", " ", "abc", "1.5", "1,000", "3x", "-", "１"})
    EXPECT_EXIT(CInt16(text), ::testing::ExitedWithCode(1), "type mismatch") << text;
}

TEST(NumbersTest, NumbersOutside16BitsOverflow) {
  for (const char* text : {"32768", "-32769", "99999999999999999999"})
    EXPECT_EXIT(CInt16(text), ::testing::ExitedWithCode(1), "overflow") << text;
  EXPECT_EXIT(Mul16(33, 1000), ::testing::ExitedWithCode(1), "overflow");
  // The positive of -32768 would be 32768, one more than 16 bits hold.
  EXPECT_EXIT(Abs16(-32768), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EQ(Mul16(32, 1000), 32000);
  EXPECT_EQ(Mul16(-32, 1000), -32000);
}

TEST(NumbersTest, TwoDigitNumbers) {
  EXPECT_EQ(TwoDigit(7), "07");
  EXPECT_EQ(TwoDigit(12), "12");
  EXPECT_EQ(TwoDigit(105), "105");
  // The sign does not count toward the two digits, so -5 still gets its zero.
  EXPECT_EQ(TwoDigit(-5), "-05");
  EXPECT_EQ(TwoDigit(0), "00");
  EXPECT_EQ(IntegerText(-1), "-1");
}

}  // namespace
}  // namespace kw
