#include "platform/settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

const QString kApp = "kw_pellimor";
const QString kSection = "setting";

TEST(IniSettingsStoreTest, FreshStoreOnTheSameFileReadsTextsBackExactly) {
  QTemporaryDir dir;
  const QStringList texts = {"  ラファエル ", "a,b", "x=y;z", "-1", "", "\"quoted\"", "#x"};
  {
    IniSettingsStore store(dir.path());
    for (int i = 0; i < texts.size(); ++i)
      store.Write(kApp, kSection, QString("k%1").arg(i), texts[i]);
  }
  IniSettingsStore fresh(dir.path());
  for (int i = 0; i < texts.size(); ++i)
    EXPECT_EQ(fresh.Read(kApp, kSection, QString("k%1").arg(i), "<none>"), texts[i]) << i;
  EXPECT_EQ(fresh.Read(kApp, kSection, "absent", "3"), "3");
  EXPECT_TRUE(QFile::exists(dir.path() + "/kw_pellimor/kw_pellimor.ini"));
}

TEST(IniSettingsStoreTest, AWriteThatFailsWarnsOnceAndTheGameGoesOn) {
  QTemporaryDir dir;
  // A file where the store's folder should be: nothing can be written below it.
  QFile blocker(dir.path() + "/kw_pellimor");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  IniSettingsStore store(dir.path());
  testing::internal::CaptureStderr();
  store.Write(kApp, kSection, "Chapter_no", "1");
  store.Write(kApp, kSection, "Chapter_no", "2");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write the settings"), std::string::npos);
  EXPECT_EQ(err.find("cannot write the settings"), err.rfind("cannot write the settings"));
}

}  // namespace
}  // namespace kw
