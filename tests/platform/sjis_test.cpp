/*
 * Checks the decoding of CP932 bytes, the encoding back, and a reader that hands out a file line
 * by line. Decoding is a table of byte strings and expected texts. The reader tests share a
 * fixture that writes their bytes to a real file, which they open and read until Eof, so line
 * ends, line counts and lines longer than one 64 KiB chunk are checked through the calls a user of
 * the reader makes.
 */
#include "platform/text/sjis.h"
#include "platform/text/text_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kw {
namespace {

struct DecodeCase {
  const char* name;
  const char* bytes;
  const char16_t* expected;
};
void PrintTo(const DecodeCase& row, std::ostream* os) {
  *os << row.name;
}

class Cp932Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932Decoding, FollowsTheWindowsTable) {
  EXPECT_EQ(DecodeCp932(QByteArray(GetParam().bytes)), QString::fromUtf16(GetParam().expected));
}

// A lead byte without a valid trail byte becomes one U+FFFD by itself, and the byte after it is
// read afresh: 81 20 78 gives U+FFFD, a space and x.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Decoding,
    ::testing::Values(DecodeCase{"Hiragana", "\x82\xa0", u"あ"},
                      DecodeCase{"Backslash", "a\\b", u"a\\b"},  // 0x5C stays the backslash
                      DecodeCase{"FullWidthTilde", "\x81\x60", u"\uFF5E"},  // not U+301C
                      DecodeCase{"NecCircledOne", "\x87\x40", u"\u2460"},
                      DecodeCase{"IbmSmallRomanOne", "\xfa\x40", u"\u2170"},
                      DecodeCase{"HalfWidthKatakana", "\xb1\xb2", u"\uFF71\uFF72"},
                      DecodeCase{"NameMarker", "\x81\x97", u"\uFF20"},
                      DecodeCase{"InvalidPair", "\x81\x20x", u"\uFFFD x"},
                      DecodeCase{"DelIsNoTrailByte", "\x81\x7fx", u"\uFFFD\x7fx"},
                      DecodeCase{"LeadByteAtTheEnd", "ab\x82", u"ab\uFFFD"},
                      DecodeCase{"SubByte", "\x1a", u"\u001A"}),  // a real SUB byte stays
    [](const ::testing::TestParamInfo<DecodeCase>& row) { return row.param.name; });

TEST(Cp932Encoding, RoundTripsAndMarksWhatItCannotHold) {
  EXPECT_EQ(EncodeCp932(QStringLiteral("あ＠")), QByteArray("\x82\xa0\x81\x97"));
  // Only the length is checked: a character the code page lacks costs one byte, whichever byte
  // that is.
  EXPECT_EQ(EncodeCp932(QString::fromUtf16(u"\u00e9")).size(), 1);
}

class SequentialFileTest : public ::testing::Test {
 protected:
  // Each call writes over the same file, so a test must be done with one reader before it writes
  // the next bytes. The QFile closes on return, which flushes the bytes before the caller opens
  // the path.
  NativePath Write(const QByteArray& bytes) {
    const QString path = dir_.path() + "/f";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return QFile::encodeName(path);
  }
  QStringList ReadAll(const QByteArray& bytes) {
    SequentialFile file;
    EXPECT_TRUE(file.Open(Write(bytes)));
    QStringList lines;
    while (!file.Eof()) lines << file.LineInput();
    return lines;
  }
  QTemporaryDir dir_;
};

TEST_F(SequentialFileTest, LineEnds) {
  EXPECT_EQ(ReadAll("a\r\nb\r\n"), QStringList({"a", "b"}));  // no empty line at the end
  EXPECT_EQ(ReadAll("a\r\nb"), QStringList({"a", "b"}));      // last line without CR LF
  // LF, CR and CR LF each end one line, so the second CR LF in a row gives the empty line between
  // c and d.
  EXPECT_EQ(ReadAll("a\nb\rc\r\n\r\nd"), QStringList({"a", "b", "c", "", "d"}));
  EXPECT_EQ(ReadAll(""), QStringList());
  EXPECT_EQ(ReadAll("\r\n"), QStringList({""}));
  EXPECT_EQ(ReadAll("a\r\nb\r"), QStringList({"a", "b"}));  // a lone CR at the very end
}

TEST_F(SequentialFileTest, DecodesEachLineAndCountsLines) {
  SequentialFile file;
  ASSERT_TRUE(file.Open(Write("8,1,\x82\xa0\r\n\x81\x20\r\n")));
  EXPECT_EQ(file.LineInput(), QStringLiteral("8,1,あ"));
  EXPECT_EQ(file.LineNumber(), 1);
  EXPECT_EQ(file.LineInput(), QString::fromUtf16(u"\uFFFD "));
  EXPECT_EQ(file.LineNumber(), 2);
  EXPECT_TRUE(file.Eof());
}

TEST_F(SequentialFileTest, CrLfSplitAcrossReadChunks) {
  // A line end that straddles the reader's 64 KiB chunks is still one line end.
  QByteArray bytes(64 * 1024 - 1, 'x');
  bytes += "\r\nz";
  const QStringList lines = ReadAll(bytes);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].size(), 64 * 1024 - 1);
  EXPECT_EQ(lines[1], "z");
}

// A line of many read chunks, and the lines around it. The bytes count up, so that a line taken
// from the wrong place shows.
TEST_F(SequentialFileTest, LongLinesComeWhole) {
  const auto long_line = [](qsizetype size) {
    QByteArray line(size, Qt::Uninitialized);
    // The letters repeat every 23 bytes, and 65536 leaves 9 when divided by 23, so a line shifted
    // by a whole chunk differs from the right one. A period that divides the chunk size, such as
    // 16, would hide the shift.
    for (qsizetype i = 0; i < size; ++i) line[i] = static_cast<char>('a' + i % 23);
    return line;
  };
  constexpr qsizetype kChunk = 64 * 1024;
  const QByteArray l1 = long_line(5 * kChunk + 7);
  // The 4 bytes before it and its own 3 * 65536 - 5 put the CR at offset 3 * 65536 - 1, the last
  // of the third chunk, and the LF first in the fourth.
  const QByteArray l2 = long_line(3 * kChunk - 5);  // after "ab\r\n", its CR ends a chunk
  const QByteArray l3 = long_line(kChunk / 2);      // longer than the rest of its chunk
  const QByteArray l4 = long_line(kChunk - 3);      // after "a\r\nb\n", ends 2 bytes on
  struct Case {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> lines;
  };
  const Case cases[] = {
      {"alone without a line end", l1, {l1}},
      {"then short lines", l1 + "\r\nb\rc\n", {l1, "b", "c"}},
      {"after short lines", "a\r\nb\n" + l1 + "\nd", {"a", "b", l1, "d"}},
      {"CR LF across chunks", "ab\r\n" + l2 + "\r\nz", {"ab", l2, "z"}},
      {"two in a row", l2 + "\r" + l1 + "\r\n", {l2, l1}},
      {"within one chunk", "a\n" + l3 + "\nb", {"a", l3, "b"}},
      {"ending just past a chunk", "a\r\nb\n" + l4 + "\nc", {"a", "b", l4, "c"}},
  };
  for (const Case& c : cases) {
    SequentialFile file;
    ASSERT_TRUE(file.Open(Write(c.bytes)));
    QList<QByteArray> lines;
    while (!file.Eof()) lines << file.RawLineInput();
    EXPECT_EQ(lines.size(), c.lines.size()) << c.name;
    EXPECT_TRUE(lines == c.lines) << c.name;
    EXPECT_EQ(file.LineNumber(), c.lines.size()) << c.name;
  }
}

TEST_F(SequentialFileTest, MissingFileAndClosedFile) {
  SequentialFile file;
  EXPECT_FALSE(file.Open(QFile::encodeName(dir_.path() + "/none")));
  // Eof is true after a failed Open, so a loop that reads until Eof ends at once on a missing
  // file.
  EXPECT_TRUE(file.Eof());
  EXPECT_FALSE(file.Open(QFile::encodeName(dir_.path())));  // a folder is no file
  EXPECT_TRUE(file.Eof());
  ASSERT_TRUE(file.Open(Write("a\r\nb")));
  file.Close();
  file.Close();  // closing twice is harmless
  // Both lines were still unread, so Close itself brings Eof about. The read below then gives an
  // empty text; QString() equals any empty string, so null and empty are not told apart.
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.LineInput(), QString());
}

}  // namespace
}  // namespace kw
