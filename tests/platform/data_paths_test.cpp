#include "platform/files/data_paths.h"
#include "platform/text/sjis.h"
#include "support/native_files.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include <ostream>
#include <vector>

namespace kw {
namespace {

using test::MakeFile;
using test::NativeTempDir;

// A name as a scenario line gives it: Shift_JIS bytes, decoded.
QString Sjis(const char* bytes) {
  return DecodeCp932(QByteArray(bytes));
}

// The path found, relative to the root; "-" when nothing is found.
QByteArray FindUnder(const NativePath& root, const char* folder, const QString& name) {
  const auto found = DataFolder(root).Find(QString::fromLatin1(folder), name);
  return found ? found->mid(root.size() + 1) : QByteArray("-");
}

struct Lookup {
  const char* name;
  std::vector<QByteArray> files;
  const char* folder;
  QString asked;
  QByteArray expected;
};
void PrintTo(const Lookup& lookup, std::ostream* os) {
  *os << lookup.name;
}

class DataFolderLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(DataFolderLookup, FindsNamesAsWindowsWouldOpenThem) {
  const Lookup& lookup = GetParam();
  NativeTempDir dir;
  const NativePath& root = dir.Path();
  for (const QByteArray& file : lookup.files) MakeFile(root, file);
  EXPECT_EQ(FindUnder(root, lookup.folder, lookup.asked), lookup.expected);
}

// "\x83\x68\x83\x41" is "ドア" in Shift_JIS, "\xe3\x83\x89\xe3\x82\xa2" the same in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, DataFolderLookup,
    ::testing::Values(
        Lookup{"Exact", {"dat/00"}, "dat", "00", "dat/00"},
        Lookup{"FileInOtherCase", {"img/Back07"}, "img", "back07", "img/Back07"},
        Lookup{"AllInOtherCase", {"img/Back07"}, "IMG", "BACK07", "img/Back07"},
        Lookup{"Subfolder", {"img/sub/ed05"}, "img", "sub\\ed05", "img/sub/ed05"},
        Lookup{"DotFolder", {"snd/door"}, "snd", ".\\door", "snd/door"},
        // Trailing blanks and dots, which Windows drops, in the file and in a folder.
        Lookup{"TrailingBlank", {"snd/door.wav"}, "snd", "door.wav ", "snd/door.wav"},
        Lookup{"TrailingDot", {"snd/door.wav"}, "snd", "door.wav.", "snd/door.wav"},
        Lookup{"TrailingDotsAndBlanks", {"snd/door"}, "snd", "door. . ", "snd/door"},
        Lookup{"TrimmedFolder", {"img/sub/ed05"}, "img", "SUB. \\ed05 ", "img/sub/ed05"},
        // Each way is taken only when the ones before it find nothing.
        Lookup{"ExactBeforeTrimmed",
               {"snd/door.wav ", "snd/door.wav"},
               "snd",
               "door.wav ",
               "snd/door.wav "},
        Lookup{"TrimmedBeforeOtherCase",
               {"snd/DOOR.WAV ", "snd/door.wav"},
               "snd",
               "door.wav ",
               "snd/door.wav"},
        Lookup{"OtherCaseBeforeShiftJis",
               {"snd/\x83\x68\x83\x41x", "snd/\xe3\x83\x89\xe3\x82\xa2X"},
               "snd",
               Sjis("\x83\x68\x83\x41x"),
               "snd/\xe3\x83\x89\xe3\x82\xa2X"},
        Lookup{"ShiftJisExactFirst",
               {"snd/\x83\x68\x83\x41X", "snd/\x83\x68\x83\x41x"},
               "snd",
               Sjis("\x83\x68\x83\x41x"),
               "snd/\x83\x68\x83\x41x"},
        // Names that came out of a Windows archive as Shift_JIS bytes.
        Lookup{"ShiftJis",
               {"snd/\x83\x68\x83\x41"},
               "snd",
               Sjis("\x83\x68\x83\x41"),
               "snd/\x83\x68\x83\x41"},
        Lookup{"ShiftJisBlankAndCase",
               {"snd/\x83\x68\x83\x41X.WAV"},
               "snd",
               Sjis("\x83\x68\x83\x41x.wav "),
               "snd/\x83\x68\x83\x41X.WAV"},
        Lookup{"ShiftJisFolder",
               {"img/\x83\x5e/ed05"},
               "img",
               Sjis("\x83\x5e\\ED05"),
               "img/\x83\x5e/ed05"},
        // "ソ" ends in the byte of the backslash, which is no separator inside a character.
        Lookup{"TrailByteOfBackslash", {"snd/\x83\x5c"}, "snd", Sjis("\x83\x5c"), "snd/\x83\x5c"},
        // A trail byte that happens to be a letter is no letter: "ア" is not "ヂ".
        Lookup{"TrailByteIsNoLetter", {"snd/\x83\x61"}, "snd", Sjis("\x83\x41"), "-"},
        // A character Shift_JIS cannot hold matches no stand-in for it.
        Lookup{"NoStandInForUnencodable",
               {"snd/door?", "snd/doore"},
               "snd",
               QString::fromUtf16(u"door\u00e9"),
               "-"},
        // Letter case as Unicode folds it, one character for one: final sigma and capital
        // sigma, the Kelvin sign and k, a letter outside the basic plane; never "ss" for "ß".
        Lookup{
            "FinalSigma", {"snd/\xcf\x82"}, "snd", QString::fromUtf16(u"\u03a3"), "snd/\xcf\x82"},
        Lookup{"KelvinSign", {"snd/\xe2\x84\xaa"}, "snd", "k", "snd/\xe2\x84\xaa"},
        Lookup{"OutsideBasicPlane",
               {"snd/\xf0\x90\x90\x80"},
               "snd",
               QString::fromUtf16(u"\U00010428"),
               "snd/\xf0\x90\x90\x80"},
        Lookup{"SharpSIsNotSs", {"snd/SS"}, "snd", QString::fromUtf16(u"\u00df"), "-"}),
    [](const ::testing::TestParamInfo<Lookup>& row) { return row.param.name; });

TEST(DataFolder, NeverLeavesItsFolder) {
  NativeTempDir dir;
  const NativePath& root = dir.Path();
  for (const char* file : {"img/sub/ed05", "snd/door", "secret"}) MakeFile(root, file);
  const QString outside[] = {
      "missing", "..\\secret", "../secret", QString::fromUtf8(root) + "/secret", "C:\\secret", "",
      "\\\\", ".", "..",
      // Parts that Windows would trim to nothing: never the folder above, nor this one.
      ".. \\secret", "...\\secret", "..\\.\\secret", ". .\\door", " \\door", "door\\..",
      QString::fromUtf16(u"door\0x", 6)};
  for (const QString& name : outside)
    EXPECT_EQ(FindUnder(root, "snd", name), "-") << name.toStdString();
  EXPECT_EQ(FindUnder(root, "img", "sub"), "-");  // a folder is no file
}

TEST(DataFolder, OfTheProgramIsTheExecutablesFolder) {
  EXPECT_EQ(DataFolder::OfProgram().Root(),
            QFile::encodeName(QCoreApplication::applicationDirPath()));
}

TEST(DataFolder, WorksInAFolderWhoseNameIsNoUtf8) {
  NativeTempDir dir;
  const NativePath root = dir.Path() + "/\x83\x51\x81\x5b\x83\x80";  // ゲーム
  ASSERT_EQ(::mkdir(root.constData(), 0755), 0);
  MakeFile(root, "dat/00", "8,1,A,x");
  MakeFile(root, "snd/\x83\x68\x83\x41");
  const auto chapter = DataFolder(root).Find("dat", "00");
  ASSERT_TRUE(chapter);
  EXPECT_EQ(*chapter, root + "/dat/00");
  const auto file = OpenForReading(*chapter);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->readAll(), "8,1,A,x");
  EXPECT_EQ(FindUnder(root, "SND", Sjis("\x83\x68\x83\x41")), "snd/\x83\x68\x83\x41");
}

// Sets the folder's modification time `seconds` back, as for a folder the game was installed in.
void ChangedAgo(const NativePath& folder, int seconds) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const timespec times[2] = {now, {now.tv_sec - seconds, now.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.constData(), times, 0), 0);
}

// A folder's listing is kept for the lookups in another letter case, and the next lookup after
// its entries change sees them as they are.
TEST(DataFolder, SeesEveryChangeOfAFolderWhoseListingItKeeps) {
  NativeTempDir dir;
  const NativePath& root = dir.Path();
  const NativePath snd = root + "/snd";
  MakeFile(root, "snd/Door");
  ChangedAgo(snd, 3600);
  const DataFolder data(root);
  const auto find = [&](const char* name) {
    const auto found = data.Find("snd", name);
    return found ? found->mid(root.size() + 1) : QByteArray("-");
  };
  EXPECT_EQ(find("DOOR"), "snd/Door");
  EXPECT_EQ(find("BELL"), "-");

  MakeFile(root, "snd/Bell");
  EXPECT_EQ(find("BELL"), "snd/Bell");
  ChangedAgo(snd, 1800);
  EXPECT_EQ(find("DOOR"), "snd/Door");
  ASSERT_EQ(::rename((snd + "/Door").constData(), (snd + "/Gate").constData()), 0);
  EXPECT_EQ(find("DOOR"), "-");
  EXPECT_EQ(find("GATE"), "snd/Gate");

  // Another folder put in its place, even one last changed at the same moment.
  ChangedAgo(snd, 1800);
  EXPECT_EQ(find("GATE"), "snd/Gate");
  const NativePath other = root + "/other";
  MakeFile(root, "other/Horn");
  struct stat st {};
  ASSERT_EQ(::stat(snd.constData(), &st), 0);
  const timespec same[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, other.constData(), same, 0), 0);
  ASSERT_EQ(::rename(snd.constData(), (root + "/old").constData()), 0);
  ASSERT_EQ(::rename(other.constData(), snd.constData()), 0);
  ASSERT_EQ(::utimensat(AT_FDCWD, snd.constData(), same, 0), 0);
  EXPECT_EQ(find("GATE"), "-");
  EXPECT_EQ(find("HORN"), "snd/Horn");

  // A change in the same tick of the file system's clock as the one before leaves the time as
  // it was: a folder changed that recently is listed again at every lookup.
  ChangedAgo(snd, 0);
  ASSERT_EQ(::stat(snd.constData(), &st), 0);
  const timespec now[2] = {st.st_atim, st.st_mtim};
  EXPECT_EQ(find("BELL"), "-");
  MakeFile(root, "snd/Bell");
  ASSERT_EQ(::utimensat(AT_FDCWD, snd.constData(), now, 0), 0);
  EXPECT_EQ(find("BELL"), "snd/Bell");
}

}  // namespace
}  // namespace kw
