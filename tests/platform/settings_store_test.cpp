#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <optional>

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

// The store holds text: what the settings library would read as a list or as a typed value comes
// back as it stands in the file, and without a word from the library on standard error.
TEST(IniSettingsStoreTest, ValuesTheLibraryWouldTypeReadAsTheyStandInTheFile) {
  struct Case {
    const char* line;  // the value as it stands after "key="
    QString read;
  };
  const Case cases[] = {
      {"a,b", "a,b"},
      {"a, b ; a note", "a, b"},
      {R"(@Variant(\0\0\0\x7f\0\0\0\x01x))", R"(@Variant(\0\0\0\x7f\0\0\0\x01x))"},
      {"@ByteArray(12)", "@ByteArray(12)"},
      {"@Rect(1 2 3 4)", "@Rect(1 2 3 4)"},
      {"@Invalid()", "@Invalid()"},
      // Texts as the library writes them still read as the texts they stand for.
      {"\"x,y\"", "x,y"},
      {"@@x", "@x"},
      {"  ラファエル", "ラファエル"},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/kw_pellimor"));
  QByteArray text = "[other]\nk0=elsewhere\n[setting]\n";
  for (size_t i = 0; i < std::size(cases); ++i)
    text += "k" + QByteArray::number(qsizetype(i)) + "=" + cases[i].line + "\n";
  QFile file(dir.path() + "/kw_pellimor/kw_pellimor.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();

  testing::internal::CaptureStderr();
  auto expect_texts = [&](const char* when, const char* changed) {
    IniSettingsStore store(dir.path());
    for (size_t i = 0; i < std::size(cases); ++i) {
      const QString name = QString("k%1").arg(i);
      EXPECT_EQ(store.Read(kApp, kSection, name, "<none>").toStdString(),
                (name == changed ? QString("7") : cases[i].read).toStdString())
          << when << ": " << cases[i].line;
    }
    EXPECT_EQ(store.Read(kApp, "other", "k0", "<none>"), "elsewhere") << when;
  };
  expect_texts("as made", "");
  // A write over one value keeps every other as the text it reads as, here and in the next run.
  {
    IniSettingsStore store(dir.path());
    store.Write(kApp, kSection, "k2", "7");
    EXPECT_EQ(store.Read(kApp, kSection, "k2", "<none>"), "7");
  }
  expect_texts("after a write", "k2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Where the store keeps its file, whatever the environment says; never in /.config.
TEST(IniSettingsStoreTest, ConfigFolderComesFromTheEnvironmentOrTheAccount) {
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const QString home = QFile::decodeName(account->pw_dir);
  struct Case {
    std::optional<const char*> xdg_config_home, home;
    QString folder;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, home + "/.config"},
      {std::nullopt, "", home + "/.config"},
      {std::nullopt, "/somewhere/else", "/somewhere/else/.config"},
      {"/xdg/config", std::nullopt, "/xdg/config"},
      {"/xdg/config", "/somewhere/else", "/xdg/config"},
      // A relative XDG_CONFIG_HOME is not to be used.
      {"relative/config", "/somewhere/else", "/somewhere/else/.config"},
  };
  for (const Case& c : cases) {
    const QString expected = c.folder + "/kw_pellimor/kw_pellimor.ini";
    // In a child of its own, so the test's own environment stays as it is.
    EXPECT_EXIT(
        {
          auto set = [](const char* name, const std::optional<const char*>& value) {
            if (value)
              setenv(name, *value, 1);
            else
              unsetenv(name);
          };
          set("XDG_CONFIG_HOME", c.xdg_config_home);
          set("HOME", c.home);
          const QString file = IniSettingsStore().FileOf(kApp);
          std::fprintf(stderr, "store file %s\n", qUtf8Printable(file));
          std::_Exit(file == expected ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "XDG_CONFIG_HOME=" << c.xdg_config_home.value_or("(unset)")
        << " HOME=" << c.home.value_or("(unset)") << " expected " << expected.toStdString();
  }
}

}  // namespace
}  // namespace kw
