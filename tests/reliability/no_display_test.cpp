// The game started where no window can be opened: one line says why, and the program ends with
// status 1 instead of aborting.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case starts the built game as a child process in an environment made from nothing, then
// compares how it ended and both output streams exactly.
TEST(NoDisplay, TheGameSaysWhyInOneLineAndEndsWithStatusOne) {
  const QString program = QCoreApplication::applicationDirPath() + "/kw_pellimor";
  ASSERT_TRUE(QFile::exists(program)) << "the game is built beside the tests";
  QTemporaryDir home;
  QTemporaryDir no_plugins;
  const QString without_plugins = "QT_QPA_PLATFORM_PLUGIN_PATH=" + no_plugins.path();
  // Entries of `environment` have the form NAME=value and are added to the common variables;
  // `reason` is the end of the expected line, without its line break.
  struct Case {
    const char* what;
    QStringList environment;
    const char* reason;
  };
  const Case cases[] = {
      {"nothing set", {}, "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"an X display nobody serves",
       {"DISPLAY=:97"},
       "the display cannot be reached (DISPLAY=:97)"},
      {"a Wayland display nobody serves",
       {"WAYLAND_DISPLAY=kw-none"},
       "the display cannot be reached (WAYLAND_DISPLAY=kw-none)"},
      {"a Wayland desktop without Qt's Wayland plugin",
       {"WAYLAND_DISPLAY=wayland-0", without_plugins},
       "Qt's Wayland platform plugin is not installed (the Debian package qt6-wayland)"},
      {"a Wayland desktop with XWayland gone, without Qt's Wayland plugin",
       {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:97", without_plugins},
       "Qt's Wayland platform plugin is not installed (the Debian package qt6-wayland), and the "
       "X display cannot be reached (DISPLAY=:97)"},
      {"Wayland named without Qt's Wayland plugin",
       {"QT_QPA_PLATFORM=wayland", without_plugins},
       "Qt's Wayland platform plugin is not installed (the Debian package qt6-wayland)"},
      {"a window system that does not exist",
       {"QT_QPA_PLATFORM=kw-none"},
       "the window system \"kw-none\" named by QT_QPA_PLATFORM cannot be started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts empty, so a DISPLAY or QT_QPA_PLATFORM of the desktop running the tests does not
    // reach the game and change a case's outcome.
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", home.path());
    // Wayland looks up a relative socket name in this folder. As it is a fresh one, "wayland-0"
    // finds no socket even where a real compositor runs.
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("SDL_AUDIODRIVER", "dummy");
    // Split at the first '=' only: "DISPLAY=:97" sets DISPLAY to ":97", and a value may itself
    // contain '='.
    for (const QString& entry : c.environment)
      environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(program, {});
    ASSERT_TRUE(game.waitForStarted(30000));
    // A generous bound: a game that opened a window after all would run until it is closed.
    if (!game.waitForFinished(30000)) {
      game.kill();
      // Waits for the killed process to end before `game` is destroyed; the remaining cases still
      // run.
      game.waitForFinished();
      ADD_FAILURE() << "the game is still running";
      continue;
    }
    // An abort counts as a crash exit, for which the exit code means nothing, so both are checked.
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 1);
    // The whole stream is compared, so one extra warning from Qt fails the case too.
    EXPECT_EQ(game.readAllStandardError().toStdString(),
              std::string("kw_pellimor: cannot open the game window: ") + c.reason + "\n");
    EXPECT_EQ(game.readAllStandardOutput().toStdString(), "");
  }
}

}  // namespace
