#include "platform/data_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"img/Back07", "img/sub/ed05", "snd/door", "dat/00", "secret"}) {
      const QString path = dir_.path() + "/" + f;
      QDir().mkpath(QFileInfo(path).path());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  std::optional<QString> Find(const char* folder, const char* name) {
    auto found = DataFolder(dir_.path()).Find(folder, name);
    if (found) found = found->mid(dir_.path().size() + 1);
    return found;
  }
  QTemporaryDir dir_;
};

TEST_F(DataFolderTest, FindsNamesAsWindowsWouldOpenThem) {
  EXPECT_EQ(Find("dat", "00"), "dat/00");
  EXPECT_EQ(Find("img", "back07"), "img/Back07");  // letter case differs
  EXPECT_EQ(Find("IMG", "BACK07"), "img/Back07");
  EXPECT_EQ(Find("img", "sub\\ed05"), "img/sub/ed05");  // backslash separates folders
  EXPECT_EQ(Find("snd", "door"), "snd/door");
}

TEST_F(DataFolderTest, NeverLeavesItsFolder) {
  EXPECT_EQ(Find("snd", "missing"), std::nullopt);
  EXPECT_EQ(Find("snd", "..\\secret"), std::nullopt);
  EXPECT_EQ(Find("snd", "../secret"), std::nullopt);
  EXPECT_EQ(Find("snd", qPrintable(dir_.path() + "/secret")), std::nullopt);
  EXPECT_EQ(Find("snd", "C:\\secret"), std::nullopt);
  EXPECT_EQ(Find("snd", ""), std::nullopt);
  EXPECT_EQ(Find("img", "sub"), std::nullopt);  // a folder is no file
}

}  // namespace
}  // namespace kw
