#include "platform/store/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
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

// A file where the store's folder under `folder` should be: nothing can be written below it.
void BlockStoreFolder(const QString& folder) {
  QFile blocker(folder + "/kw_pellimor");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

// Puts `bytes` where the store under `folder` keeps its file, and gives the file's path.
QString PutStoreFile(const QString& folder, const QByteArray& bytes) {
  const QString path = folder + "/kw_pellimor/kw_pellimor.ini";
  EXPECT_TRUE(QDir().mkpath(folder + "/kw_pellimor"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

QByteArray BytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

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
  ASSERT_NO_FATAL_FAILURE(BlockStoreFolder(dir.path()));
  IniSettingsStore store(dir.path());
  testing::internal::CaptureStderr();
  store.Write(kApp, kSection, "Chapter_no", "1");
  store.Write(kApp, kSection, "Chapter_no", "2");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write the settings"), std::string::npos);
  EXPECT_EQ(err.find("cannot write the settings"), err.rfind("cannot write the settings"));
}

// The settings library takes the file for UTF-8: a file in any other encoding, such as a name typed
// in Shift_JIS, would come back as garbage and be written back so. It is read as no file, kept
// byte for byte, and said once.
TEST(IniSettingsStoreTest, AFileThatIsNoUtf8TextIsReadAsNewGameAndLeftByteForByte) {
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* reason = "it is not UTF-8 text";
  };
  const Case cases[] = {
      {"a name in Shift_JIS",
       "[setting]\nChapter_no=2\nChara_nm=\x83\x89\x83t\x83\x40\x83\x47\x83\x8b\n"},
      {"a name in Latin-1", "[setting]\nChapter_no=2\nChara_nm=Ren\xe9\x65\n"},
      {"a character cut off at the end", "[setting]\nChapter_no=2\nChara_nm=\xe3\x83"},
      {"a character written overlong", "[setting]\nChapter_no=2\nChara_nm=\xc0\xaf\n"},
      {"half a surrogate pair", "[setting]\nChapter_no=2\nChara_nm=\xed\xa0\x80\n"},
      // A crash may leave the end of a file as zeros.
      {"zeros at the end", QByteArray("[setting]\nChapter_no=2\n") + QByteArray(16, '\0'),
       "it is not text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = PutStoreFile(dir.path(), c.bytes);
    testing::internal::CaptureStderr();
    {
      IniSettingsStore store(dir.path());
      EXPECT_EQ(store.Read(kApp, kSection, "Chara_nm", "<new game>").toStdString(), "<new game>");
      EXPECT_EQ(store.Read(kApp, kSection, "Chapter_no", "0").toStdString(), "0");
      store.Write(kApp, kSection, "Chapter_no", "3");
      store.Write(kApp, kSection, "Chara_nm", "Kai");
      // The run goes on with what it was given.
      EXPECT_EQ(store.Read(kApp, kSection, "Chapter_no", "0").toStdString(), "3");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(BytesOf(path).toStdString(), c.bytes.toStdString());
    EXPECT_EQ(Count(err, "warning:"), 1u) << err;
    EXPECT_NE(
        err.find("cannot read the settings from " + path.toStdString() + " (" + c.reason + ")"),
        std::string::npos)
        << err;
  }
}

// Up to 1 MiB a file is read; past it, it is read as no file and kept, and the warning says
// how large it is against what limit.
TEST(IniSettingsStoreTest, AFileOverOneMebibyteIsLeftAsItIsAndTheWarningSaysItsSize) {
  for (const qsizetype size : {qsizetype(1) << 20, (qsizetype(1) << 20) + 1}) {
    SCOPED_TRACE(size);
    // The progress, then a comment to fill the file to `size`.
    QByteArray bytes = "[setting]\nChapter_no=2\n;";
    bytes += QByteArray(size - bytes.size() - 1, 'x') + "\n";
    QTemporaryDir dir;
    const QString path = PutStoreFile(dir.path(), bytes);
    const bool too_large = size > (1 << 20);
    testing::internal::CaptureStderr();
    {
      IniSettingsStore store(dir.path());
      EXPECT_EQ(store.Read(kApp, kSection, "Chapter_no", "0").toStdString(), too_large ? "0" : "2");
      store.Write(kApp, kSection, "Message_speed", "0");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (!too_large) {
      EXPECT_EQ(err, "");
      continue;
    }
    // Compared whole, not printed: the file is 1 MiB.
    EXPECT_TRUE(BytesOf(path) == bytes) << "the file was written over";
    EXPECT_EQ(Count(err, "warning:"), 1u) << err;
    EXPECT_NE(err.find("cannot read the settings from " + path.toStdString() +
                       " (it is 1048577 bytes, more than the 1 MiB a settings file may hold)"),
              std::string::npos)
        << err;
  }
}

// A folder's name is the user's: the warning shows its control characters written out, so it
// stays one line that says where the file is.
TEST(IniSettingsStoreTest, TheWarningShowsControlCharactersOfThePathWrittenOut) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/a\nb\x1b";
  PutStoreFile(folder, "[setting]\nChara_nm=\x83J\x83\x43\n");
  testing::internal::CaptureStderr();
  IniSettingsStore(folder).Read(kApp, kSection, "Chara_nm", "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            (QCoreApplication::applicationName() + ": warning: cannot read the settings from " +
             dir.path() +
             "/a\\nb\\x1B/kw_pellimor/kw_pellimor.ini (it is not UTF-8 text); the game plays "
             "with the default settings, saves none this run and leaves the file as it is\n")
                .toStdString());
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
      {"a=b, c", "a=b, c"},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/kw_pellimor"));
  QByteArray text = "[setting]\n";
  for (size_t i = 0; i < std::size(cases); ++i)
    text += "k" + QByteArray::number(qsizetype(i)) + "=" + cases[i].line + "\n";
  // The same key in a later section, as a value the library would type, is that section's.
  text += "[other]\nk0=else,where\n";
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
    EXPECT_EQ(store.Read(kApp, "other", "k0", "<none>"), "else,where") << when;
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

// A write changes the lines of its keys and nothing else: the player's comments, blank lines,
// other sections and the order of the file stay, and the settings library reads what the store
// wrote as the same texts.
TEST(IniSettingsStoreTest, AWriteKeepsCommentsAndOrderAndTheLibraryReadsTheSameTexts) {
  QTemporaryDir dir;
  const QString path = PutStoreFile(dir.path(),
                                    "; kept by hand\n"
                                    "[setting]\n"
                                    "# chapter 3 done\n"
                                    "Chapter_no=3 ; the last one I read\n"
                                    "Chara_nm=Kai\n"
                                    "\n"
                                    "[mine]\n"
                                    "colour=blue\n");
  const QStringList texts = {"  ラファエル ",
                             "a,b",
                             "x=y;z",
                             "\"q\"",
                             "@x",
                             "#x",
                             "t\tab\x01"
                             "9",
                             "back\\slash",
                             ""};
  {
    IniSettingsStore store(dir.path());
    store.Write(kApp, kSection, "Chapter_no", "4");
    for (int i = 0; i < texts.size(); ++i)
      store.Write(kApp, kSection, QString("k%1").arg(i), texts[i]);
    store.Write(kApp, "resume", "Line", "12");
  }
  QByteArray expected =
      "; kept by hand\n"
      "[setting]\n"
      "# chapter 3 done\n"
      "Chapter_no=4 ; the last one I read\n"
      "Chara_nm=Kai\n";
  EXPECT_TRUE(BytesOf(path).startsWith(expected)) << BytesOf(path).toStdString();
  EXPECT_TRUE(BytesOf(path).contains("\n[mine]\ncolour=blue\n")) << BytesOf(path).toStdString();
  EXPECT_TRUE(BytesOf(path).endsWith("[resume]\nLine=12\n")) << BytesOf(path).toStdString();

  IniSettingsStore fresh(dir.path());
  QSettings library(path, QSettings::IniFormat);
  for (int i = 0; i < texts.size(); ++i) {
    const QString key = QString("k%1").arg(i);
    EXPECT_EQ(fresh.Read(kApp, kSection, key, "<none>").toStdString(), texts[i].toStdString());
    EXPECT_EQ(library.value(kSection + "/" + key).toString().toStdString(), texts[i].toStdString());
  }
  EXPECT_EQ(library.value("setting/Chapter_no").toString(), "4");
  EXPECT_EQ(library.value("mine/colour").toString(), "blue");
}

// A write that fails is tried again at the next one, with every value not yet kept; the player
// is told once, however many fail.
TEST(IniSettingsStoreTest, AFailedWriteIsTriedAgainAtTheNextAndToldOnce) {
  QTemporaryDir dir;
  // Nothing can be written there for a while.
  ASSERT_NO_FATAL_FAILURE(BlockStoreFolder(dir.path()));
  IniSettingsStore store(dir.path());
  QStringList told;
  store.OnWriteFailure([&](const QString& why) { told << why; });
  testing::internal::CaptureStderr();
  store.Write(kApp, "resume", "Line", "7");
  store.Write(kApp, kSection, "Chapter_no", "2");
  EXPECT_EQ(store.Read(kApp, kSection, "Chapter_no", "0"), "2");
  ASSERT_TRUE(QFile::remove(dir.path() + "/kw_pellimor"));
  store.Write(kApp, "resume", "Line", "8");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(told, QStringList{"its folder cannot be made"});
  EXPECT_EQ(Count(err, "warning:"), 1u) << err;
  EXPECT_NE(err.find("the game plays on and tries again at the next save"), std::string::npos)
      << err;

  IniSettingsStore next(dir.path());
  EXPECT_EQ(next.Read(kApp, kSection, "Chapter_no", "0"), "2");
  EXPECT_EQ(next.Read(kApp, "resume", "Line", ""), "8");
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
