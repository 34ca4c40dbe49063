// The settings store under faults: a writer killed in the middle of a write, and a config folder
// that cannot be written or does not exist.

#include "platform/settings_store.h"
#include "scenario/runner_fixture.h"
#include "settings/play_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

namespace kw::test {
namespace {

const QString kApp = QStringLiteral("kw_pellimor");
const QString kSection = QStringLiteral("setting");
const QStringList kKeys = {"Chapter_no",   "Chara_nm",      "Message_speed",
                           "Message_type", "Message_timer", "Sound_use"};

// The writer: generation after generation, every key in turn takes the generation's number, as
// the chapter end writes the progress and the five settings one after the other. One byte on
// `done` after each full generation.
[[noreturn]] void WriteForEver(const QString& folder, int done) {
  IniSettingsStore store(folder);
  for (int generation = 1;; ++generation) {
    for (const QString& key : kKeys) store.Write(kApp, kSection, key, QString::number(generation));
    const char byte = 1;
    if (write(done, &byte, 1) != 1) _exit(2);
  }
}

TEST(StoreUnderFaults, KilledWriterLeavesOldOrNewValuesNeverABrokenFile) {
  QTemporaryDir dir;
  std::mt19937 rng(8);
  for (int round = 0; round < 40; ++round) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_ends[0]);
      WriteForEver(dir.path(), pipe_ends[1]);
    }
    close(pipe_ends[1]);
    // The kill lands somewhere in the writes after a random number of finished generations.
    const int wait_for = 1 + std::uniform_int_distribution<int>(0, 6)(rng);
    int seen = 0;
    char byte;
    while (seen < wait_for && read(pipe_ends[0], &byte, 1) == 1) ++seen;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipe_ends[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    // Read as the next run of the game reads it.
    IniSettingsStore store(dir.path());
    QSettings raw(store.FileOf(kApp), QSettings::IniFormat);
    ASSERT_EQ(raw.status(), QSettings::NoError) << "round " << round;
    std::vector<int> values;
    for (const QString& key : kKeys) {
      bool ok = false;
      values.push_back(store.Read(kApp, kSection, key, "<absent>").toInt(&ok));
      ASSERT_TRUE(ok) << "round " << round << " " << key.toStdString();
    }
    // Keys written in order: a prefix holds the generation being written, the rest the one
    // before, and nothing is older than the last generation the writer reported.
    const int newest = values.front();
    const int oldest = values.back();
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << "round " << round;
    EXPECT_LE(newest - oldest, 1) << "round " << round;
    EXPECT_GE(oldest, seen) << "round " << round;
    QFile::remove(store.FileOf(kApp));
  }
}

TEST(StoreUnderFaults, AnEmptyLockLeftByAKilledWriterDoesNotHoldUpTheNextWrite) {
  QTemporaryDir dir;
  IniSettingsStore store(dir.path());
  store.Write(kApp, kSection, "Chapter_no", "1");
  // Killed after creating the lock file and before writing into it.
  QFile lock(store.FileOf(kApp) + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  // The write must not wait for the lock to grow old: a hang past the bound is a failure.
  EXPECT_EXIT(
      {
        alarm(10);
        IniSettingsStore next(dir.path());
        next.Write(kApp, kSection, "Chapter_no", "2");
        std::_Exit(ReadChapterNo(IniSettingsStore(dir.path())) == 2 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// A game window whose store cannot be written: the chapter end warns once and the next chapter
// still begins.
class UnwritableStore : public RunnerTest {};

TEST_F(UnwritableStore, ChapterEndWarnsOnceAndPlaysOn) {
  struct Folder {
    const char* what;
    QString path;
  };
  QTemporaryDir dir;
  // A file where the store's folder should be; and a folder on a read-only file system, which
  // even a privileged user cannot write.
  QFile blocker(dir.path() + "/kw_pellimor");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  for (const Folder& folder : {Folder{"blocked", dir.path()},
                               Folder{"read-only", QStringLiteral("/proc/kw_pellimor_config")}}) {
    IniSettingsStore unwritable(folder.path);
    Game g{{clock, sound, unwritable, DataFolder(DataRoot())}, {}, {}};
    ResetSettings(g.settings);
    g.settings.play_Chapter = 1;
    WriteChapter(1, {"8,1,A,x"});
    WriteChapter(2, {"8,1,B,y"});
    Form1 w(g);
    w.show();
    testing::internal::CaptureStderr();
    clock.Advance(100);
    QTest::keyClick(&w, Qt::Key_Return);
    clock.Advance(1000);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.msg0->text(), "B") << folder.what;
    const std::string warning = "warning: cannot write the settings";
    EXPECT_NE(err.find(warning), std::string::npos) << folder.what;
    EXPECT_EQ(err.find(warning), err.rfind(warning)) << folder.what << ": " << err;
    w.close();
  }
}

TEST(MissingConfigFolder, ReadsDefaultsWithoutAWordAndTheFirstWriteMakesIt) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/not/yet";
  IniSettingsStore store(folder);
  testing::internal::CaptureStderr();
  PlaySettings s;
  LoadSettings(s, store);
  EXPECT_EQ(ReadChapterNo(store), 0);
  EXPECT_EQ(s.msg_Timer, 3);
  EXPECT_FALSE(QDir(folder).exists());
  WriteChapterNo(store, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadChapterNo(IniSettingsStore(folder)), 2);
}

}  // namespace
}  // namespace kw::test
