// The walk that lists the files of a data folder's img and snd: links that loop, links to
// folders that are walked anyway and links that lead out of the data folder.

#include "platform/files/file_listing.h"
#include "support/native_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace kw {
namespace {

using test::MakeFile;
using test::NativeTempDir;

// A file of the data folder, or a link in its place when `link` is given.
struct Entry {
  QByteArray path;
  QByteArray link = {};
};

struct Walk {
  const char* name;
  std::vector<Entry> entries;  // under "data"; "outside" and "data-old" lie beside it
  std::vector<QByteArray> expected;
};
void PrintTo(const Walk& walk, std::ostream* os) {
  *os << walk.name;
}

class FilesUnderWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(FilesUnderWalk, ListsEachFileOnceAndStaysInsideTheDataFolder) {
  NativeTempDir dir;
  MakeFile(dir.Path(), "outside/o");
  MakeFile(dir.Path(), "outside/sub/p");
  MakeFile(dir.Path(), "data-old/q");
  const NativePath root = dir.Path() + "/data";
  ASSERT_EQ(::mkdir(root.constData(), 0755), 0);
  for (const Entry& entry : GetParam().entries) {
    if (entry.link.isEmpty())
      MakeFile(root, entry.path);
    else
      ASSERT_EQ(::symlink(entry.link.constData(), (root + '/' + entry.path).constData()), 0)
          << entry.path.constData();
  }
  EXPECT_EQ(FilesUnder(root, {"img", "snd"}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilesUnderWalk,
    ::testing::Values(
        Walk{"LinkLoops",
             {{"img/a"}, {"img/sub/b"}, {"img/up", "../img"}, {"img/sub/back", ".."}},
             {"img/a", "img/sub/b"}},
        // "a-link" comes before "z" in byte order, "img" before "snd".
        Walk{"AFolderIsListedUnderItsOwnNameBeforeALinksName",
             {{"img/z/f"}, {"img/a-link", "z"}, {"snd/x"}, {"img/sounds", "../snd"}},
             {"img/z/f", "snd/x"}},
        Walk{"LinksInsideTheDataFolderAreFollowed",
             {{"img/a"},
              {"img/alias", "a"},
              {"shared/s"},
              {"img/shared", "../shared"},
              {"img/gone", "nothing"},
              {"snd", "img/shared"}},
             {"img/a", "img/alias", "img/shared/s"}},
        Walk{"LinksOutOfTheDataFolderAreNotFollowed",
             {{"img/a"},
              {"img/out", "../../outside"},
              {"img/o", "../../outside/o"},
              {"img/around", "../../data/../outside/sub"},
              {"img/old", "../../data-old"},  // its path begins as the data folder's does
              {"snd", "../outside"}},
             {"img/a"}},
        // A link back to the data folder would list its other folders under new names.
        Walk{"ALinkToTheDataFolderIsNotWalked",
             {{"img/a"}, {"other/c"}, {"img/top", ".."}},
             {"img/a"}}),
    [](const ::testing::TestParamInfo<Walk>& row) { return row.param.name; });

}  // namespace
}  // namespace kw
