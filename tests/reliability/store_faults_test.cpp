// The settings store under faults: a writer killed in the middle of a write, a config folder
// that cannot be written or does not exist, and what a hostile hand puts in the store's way.

#include "platform/settings_store.h"
#include "scenario/runner_fixture.h"
#include "settings/play_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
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

// A child process's end and what it wrote.
struct ChildRun {
  bool exited = false;  // false: ended by a signal, the guard's alarm among them
  int code = -1;
  int signal = 0;
  std::string out, err;
};

std::string ReadWhole(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Runs `body` in a child process with its standard output and error caught. A child that is
// still running after a generous bound is ended by its alarm, so a hang fails the test instead of
// holding up the run.
ChildRun RunInChild(const std::function<int()>& body) {
  QTemporaryDir capture;
  const QByteArray out_path = QFile::encodeName(capture.path() + "/out");
  const QByteArray err_path = QFile::encodeName(capture.path() + "/err");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(out_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) std::_Exit(70);
    alarm(30);
    const int code = body();
    std::fflush(nullptr);
    std::_Exit(code);
  }
  ChildRun run;
  if (child < 0) return run;
  int status = 0;
  waitpid(child, &status, 0);
  run.exited = WIFEXITED(status);
  run.code = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.out = ReadWhole(capture.path() + "/out");
  run.err = ReadWhole(capture.path() + "/err");
  return run;
}

// What stands at `path`, down to a regular file's bytes; a large file's by their hash, so a
// failure does not print it whole.
std::string Describe(const QString& path) {
  struct stat st {};
  if (lstat(QFile::encodeName(path).constData(), &st) != 0) return "nothing";
  if (S_ISDIR(st.st_mode)) return "a folder of " + std::to_string(QDir(path).count()) + " names";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (!S_ISREG(st.st_mode)) return "something else";
  const std::string mode = "a file of mode " + std::to_string(st.st_mode & 07777);
  const std::string bytes = ReadWhole(path);
  if (bytes.size() <= 4096) return mode + ": " + bytes;
  return mode + " of " + std::to_string(bytes.size()) + " bytes, SHA-256 " +
         QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
             .toHex()
             .toStdString();
}

// The game from its start to the first chapter end: the settings and the progress read, then the
// progress and the settings stored. What it saw goes to standard output.
int PlayToTheFirstChapterEnd(IniSettingsStore& store) {
  PlaySettings s;
  LoadSettings(s, store);
  const int chapter = ReadChapterNo(store);
  std::printf("read chapter %d, name %s, speed %d\n", chapter, qUtf8Printable(s.chara_Name),
              s.msg_Speed);
  std::fflush(stdout);
  WriteChapterNo(store, 4);
  SaveSettings(s, store);
  std::printf("then chapter %d\n", ReadChapterNo(store));
  return 0;
}

// Things put at the store's file or its lock. None may hang the game; a file that cannot be read
// is said once and the game plays with the defaults; a lock that cannot be taken is said once and
// the game plays on; a stored value the settings library would type is reported as it stands;
// and the file is left as it was unless the write went through.
TEST(StoreUnderAttack, TheGamePlaysOnSaysSoOnceAndLeavesTheFileAsItWas) {
  const QByteArray good = "[setting]\nChapter_no=2\nChara_nm=Kai\nMessage_speed=0\n";
  const QString read_warning =
      "%1: warning: cannot read the settings from %2 (%3); the game plays with the default "
      "settings, saves none this run and leaves the file as it is\n";
  const QString write_warning =
      "%1: warning: cannot write the settings to %2 (its lock file %2.lock is %3); the game "
      "plays on and tries again at the next save\n";
  const QString report =
      "%1: run-time error 13: type mismatch (\"%3\") at setting %4=\"%3\" in %2\n";
  const QString defaults_then_4 = "read chapter 0, name ラファエル, speed 1\nthen chapter 4\n";
  const QString stored_then_4 = "read chapter 2, name Kai, speed 0\nthen chapter 4\n";

  std::unique_ptr<QLockFile> held;  // a lock kept by this process, alive beside the game
  auto put_file = [](const QByteArray& bytes) {
    return [bytes](const QString& file) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
  };
  struct Attack {
    const char* what;
    std::function<void(const QString& file)> make;
    QString out;   // what the game saw; empty when it ended with a report
    QString err;   // all of standard error: %1 the program, %2 the store file
    int code = 0;  // the game's exit status
    bool saves = false;
    bool as_plain_user = false;  // a privileged user reads every file
    std::chrono::milliseconds lock_wait = IniSettingsStore::kLockWait;
  };
  const Attack attacks[] = {
      {"the settings file is a named pipe",
       [](const QString& file) { ASSERT_EQ(mkfifo(QFile::encodeName(file), 0600), 0); },
       defaults_then_4, read_warning.arg("%1", "%2", "it is a named pipe, not a file")},
      {"the settings file is a folder",
       [](const QString& file) { ASSERT_TRUE(QDir().mkdir(file)); }, defaults_then_4,
       read_warning.arg("%1", "%2", "it is a folder, not a file")},
      {"the settings file may not be read",
       [&](const QString& file) {
         put_file(good)(file);
         ASSERT_EQ(chmod(QFile::encodeName(file), 0), 0);
       },
       defaults_then_4, read_warning.arg("%1", "%2", "no permission to read it"), 0, false, true},
      {"the settings file is binary", put_file(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17)),
       defaults_then_4, read_warning.arg("%1", "%2", "it is not text")},
      // The name typed in by hand in the encoding of the game's data.
      {"the settings file is in Shift_JIS",
       put_file("[setting]\nChapter_no=2\nChara_nm=\x83J\x83\x43\nMessage_speed=0\n"),
       defaults_then_4, read_warning.arg("%1", "%2", "it is not UTF-8 text")},
      {"the settings file is over 1 MiB", put_file(good + ";" + QByteArray(1 << 20, 'x') + "\n"),
       defaults_then_4,
       read_warning.arg("%1", "%2",
                        QString("it is %1 bytes, more than the 1 MiB a settings file may hold")
                            .arg(good.size() + (1 << 20) + 2))},
      // Someone's notes where the settings should be: the game's keys would replace them.
      {"the settings file holds other text", put_file("my notes: chapter 3 done\n"),
       defaults_then_4,
       read_warning.arg("%1", "%2", "line 1 is neither a section, a setting nor a comment")},
      {"the lock is a named pipe",
       [&](const QString& file) {
         put_file(good)(file);
         ASSERT_EQ(mkfifo(QFile::encodeName(file + ".lock"), 0600), 0);
       },
       stored_then_4, write_warning.arg("%1", "%2", "a named pipe")},
      {"the lock is a folder",
       [&](const QString& file) {
         put_file(good)(file);
         ASSERT_TRUE(QDir().mkdir(file + ".lock"));
       },
       stored_then_4, write_warning.arg("%1", "%2", "a folder")},
      {"the lock is kept by a living program",
       [&](const QString& file) {
         put_file(good)(file);
         held = std::make_unique<QLockFile>(file + ".lock");
         ASSERT_TRUE(held->tryLock());
       },
       stored_then_4, write_warning.arg("%1", "%2", "kept by another program"), 0, false, false,
       std::chrono::milliseconds(0)},
      {"a number stored as a list", put_file("[setting]\nMessage_timer=3,5\n"), "",
       report.arg("%1", "%2", "3,5", "Message_timer"), 1},
      {"a number stored as a typed value",
       put_file("[setting]\nChapter_no=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x01x)\n"), "",
       report.arg("%1", "%2", R"(@Variant(\0\0\0\x7f\0\0\0\x01x))", "Chapter_no"), 1},
      {"a number stored as bytes", put_file("[setting]\nMessage_speed=@ByteArray(2)\n"), "",
       report.arg("%1", "%2", "@ByteArray(2)", "Message_speed"), 1},
      {"the name stored as a list", put_file("[setting]\nChapter_no=2\nChara_nm=a,b\n"),
       "read chapter 2, name a,b, speed 1\nthen chapter 4\n", "", 0, true},
  };
  for (const Attack& attack : attacks) {
    SCOPED_TRACE(attack.what);
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/kw_pellimor"));
    const QString file = IniSettingsStore(dir.path()).FileOf(kApp);
    attack.make(file);
    const bool switch_user = attack.as_plain_user && geteuid() == 0;
    if (switch_user) {
      // The plain user must reach the file to be turned down by it.
      ASSERT_EQ(chmod(QFile::encodeName(dir.path()), 0755), 0);
      ASSERT_EQ(chmod(QFile::encodeName(dir.path() + "/kw_pellimor"), 0755), 0);
    }
    const std::string file_before = Describe(file);
    const std::string lock_before = Describe(file + ".lock");

    const ChildRun run = RunInChild([&] {
      if (switch_user && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
      IniSettingsStore store(dir.path(), attack.lock_wait);
      return PlayToTheFirstChapterEnd(store);
    });
    if (switch_user && run.exited && run.code == 77) {
      std::printf("[  SKIPPED ] %s: no plain user to switch to\n", attack.what);
      continue;
    }
    if (!run.exited) {
      ADD_FAILURE() << "ended by signal " << run.signal << " (a hang if 14)\n" << run.err;
      held.reset();
      continue;
    }
    EXPECT_EQ(run.code, attack.code) << run.err;
    EXPECT_EQ(run.out, attack.out.toStdString());
    EXPECT_EQ(run.err, QString(attack.err)
                           .replace("%1", QCoreApplication::applicationName())
                           .replace("%2", file)
                           .toStdString());
    if (attack.saves) {
      IniSettingsStore next(dir.path());
      EXPECT_EQ(ReadChapterNo(next), 4);
      EXPECT_EQ(next.Read(kApp, kSection, "Chara_nm", "").toStdString(), "a,b");
    } else {
      EXPECT_EQ(Describe(file), file_before);
      EXPECT_EQ(Describe(file + ".lock"), lock_before);
    }
    held.reset();
  }
}

}  // namespace
}  // namespace kw::test
