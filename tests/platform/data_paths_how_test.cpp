// DataFolder::FindHow tells which of Find's rules a name needed, and finds what Find finds.

#include "platform/files/data_paths.h"
#include "platform/text/sjis.h"
#include "support/native_files.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kw {
namespace {

// One lookup in a folder that holds a single file, so a hit can only be that file and the flags
// tell how its name was reached.
struct How {
  const char* name;
  QByteArray file;  // the one file in the folder, as bytes
  const char* folder;
  QString asked;
  // The three flags after found are compared only when it is true.
  bool found, trimmed, other_case, shift_jis;
};
// GoogleTest calls this to show the row by its name in its messages.
void PrintTo(const How& how, std::ostream* os) {
  *os << how.name;
}

class FindHow : public ::testing::TestWithParam<How> {};

TEST_P(FindHow, NamesTheRulesThatFoundTheFile) {
  const How& how = GetParam();
  test::NativeTempDir dir;
  test::MakeFile(dir.Path(), how.file);
  const DataFolder data(dir.Path());
  const QString folder = QString::fromLatin1(how.folder);
  const auto found = data.FindHow(folder, how.asked);
  ASSERT_EQ(found.has_value(), how.found);
  // Both sides are empty when nothing is found, so the Missing row checks that Find fails as well.
  EXPECT_EQ(found ? std::optional(found->path) : std::nullopt, data.Find(folder, how.asked));
  if (!found) return;
  EXPECT_EQ(found->trimmed, how.trimmed);
  EXPECT_EQ(found->other_case, how.other_case);
  EXPECT_EQ(found->shift_jis, how.shift_jis);
}

// "\x83\x68\x83\x41" is "ドア" in Shift_JIS.
const QString kDoor = DecodeCp932("\x83\x68\x83\x41");

// The flags add up when a name needs several rules. In TrimmedInOtherCase, "door.wav. " loses its
// last dot and blank and then differs from "Door.wav" only in case, so trimmed and other_case are
// true and shift_jis is false. The row's name becomes part of the test's name and so must be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, FindHow,
    ::testing::Values(
        How{"Exact", "img/back07", "img", "back07", true, false, false, false},
        How{"Subfolder", "img/sub/ed05", "img", "sub\\ed05", true, false, false, false},
        How{"FileInOtherCase", "img/Back07", "img", "back07", true, false, true, false},
        How{"FolderInOtherCase", "IMG/back07", "img", "back07", true, false, true, false},
        How{"TrailingBlank", "snd/door.wav", "snd", "door.wav ", true, true, false, false},
        How{"TrimmedInOtherCase", "snd/Door.wav", "snd", "door.wav. ", true, true, true, false},
        How{"ShiftJis", "snd/\x83\x68\x83\x41", "snd", kDoor, true, false, false, true},
        How{"ShiftJisInOtherCase", "snd/\x83\x68\x83\x41.WAV", "snd", kDoor + ".wav", true, false,
            true, true},
        How{"ShiftJisTrimmed", "snd/\x83\x68\x83\x41.wav", "snd", kDoor + ".wav ", true, true,
            false, true},
        How{"Missing", "img/back07", "img", "back08", false, false, false, false}),
    [](const ::testing::TestParamInfo<How>& row) { return row.param.name; });

}  // namespace
}  // namespace kw
