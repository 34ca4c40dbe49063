#include "platform/sjis.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

struct DecodeCase {
  const char* bytes;
  const char16_t* expected;
};

class Cp932Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932Decoding, FollowsTheWindowsTable) {
  EXPECT_EQ(DecodeCp932(QByteArray(GetParam().bytes)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Decoding,
    ::testing::Values(DecodeCase{"\x82\xa0", u"あ"},            // hiragana
                      DecodeCase{"a\\b", u"a\\b"},              // 0x5C stays the backslash
                      DecodeCase{"\x81\x60", u"\uFF5E"},        // full-width tilde, not U+301C
                      DecodeCase{"\x87\x40", u"\u2460"},        // NEC circled digit one
                      DecodeCase{"\xfa\x40", u"\u2170"},        // IBM small roman numeral one
                      DecodeCase{"\xb1\xb2", u"\uFF71\uFF72"},  // half-width katakana
                      DecodeCase{"\x81\x97", u"\uFF20"},        // the name marker
                      DecodeCase{"\x81\x20x", u"\uFFFD x"},     // invalid pair
                      DecodeCase{"ab\x82", u"ab\uFFFD"},        // lead byte at the end
                      DecodeCase{"\x1a", u"\u001A"}));          // a real SUB byte stays

TEST(Cp932Encoding, RoundTripsAndMarksWhatItCannotHold) {
  EXPECT_EQ(EncodeCp932(QStringLiteral("あ＠")), QByteArray("\x82\xa0\x81\x97"));
  EXPECT_EQ(EncodeCp932(QString::fromUtf16(u"\u00e9")).size(), 1);
}

class SequentialFileTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(ReadAll("a\nb\rc\r\n\r\nd"), QStringList({"a", "b", "c", "", "d"}));
  EXPECT_EQ(ReadAll(""), QStringList());
  EXPECT_EQ(ReadAll("\r\n"), QStringList({""}));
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

TEST_F(SequentialFileTest, MissingFileAndClosedFile) {
  SequentialFile file;
  EXPECT_FALSE(file.Open(QFile::encodeName(dir_.path() + "/none")));
  EXPECT_TRUE(file.Eof());
  EXPECT_FALSE(file.Open(QFile::encodeName(dir_.path())));  // a folder is no file
  EXPECT_TRUE(file.Eof());
  ASSERT_TRUE(file.Open(Write("a\r\nb")));
  file.Close();
  file.Close();  // closing twice is harmless
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.LineInput(), QString());
}

}  // namespace
}  // namespace kw
