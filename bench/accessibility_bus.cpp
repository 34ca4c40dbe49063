// What a screen reader's listening costs the game for each message that waits: a chapter of 200
// messages read through at the fastest speed, each advanced as it waits, in a game window with
// the port's comforts on an X server of the benchmark's own (Xvfb with a window manager). Without
// the accessibility bus (the baseline), and in a private D-Bus session with the accessibility bus
// and a listener that takes every event a screen reader takes (pyatspi). Processor time of the
// game's process per message, its bus threads counted in; the ratio (x_without) is the figure.
// Needs Xvfb, openbox, dbus-run-session, at-spi2-core and python3-pyatspi.
#include "bench/bench_support.h"
#include "platform/text/sjis.h"
#include "port/comforts/comforts.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr int kMessages = 200;

// What a screen reader such as Orca listens to.
const char kListener[] = R"(
import pyatspi
def heard(event):
    pass
for kind in ["object:text-changed", "object:text-caret-moved", "object:state-changed",
             "object:property-change", "object:children-changed", "window:", "focus:"]:
    pyatspi.Registry.registerEventListener(heard, kind)
pyatspi.Registry.start()
)";

// The accessibility bus and the listener in the session that dbus-run-session made, then the
// benchmark's child; those two are ended when the child is.
const char kSession[] = R"(
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
sleep 0.5
/usr/bin/python3 -c "$KW_LISTENER" >/dev/null 2>&1 &
listener=$!
sleep 1
"$0" --child
status=$?
kill $listener $launcher 2>/dev/null
exit $status
)";

int Child(int argc, char** argv) {
  QApplication app(argc, argv);
  kw::InstallFontSubstitutes();
  QTemporaryDir data;
  QDir(data.path()).mkpath(QStringLiteral("dat"));
  {
    QFile chapter(data.path() + QStringLiteral("/dat/01"));
    chapter.open(QIODevice::WriteOnly);
    for (int i = 0; i < kMessages; ++i)
      chapter.write(kw::EncodeCp932(QStringLiteral(
                        "8,1,リコ,時計の町へようこそ。,今日は星祭りの二日前です。")) +
                    "\r\n");
  }
  kw::HeadlessGame headless{kw::DataFolder(data.path())};
  kw::Game& game = headless.game;
  kw::Comforts comforts(game);
  game.port = &comforts;
  kw::ResetSettings(game.settings);
  game.settings.play_Chapter = 1;
  game.settings.msg_Speed = kw::kSpeedFastest;
  kw::Form1 window(game);
  window.show();
  window.activateWindow();
  // On the screen and active, as the player has it.
  const QDeadlineTimer settled(1000);
  while (!settled.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  headless.clock.Advance(100);
  int read = 0;
  double spent = 0;
  for (int i = 0; i < 100 * kMessages && read < kMessages - 1 && !window.tm_Next.Enabled(); ++i) {
    if (window.lbl_Next->isHidden()) {
      headless.clock.Advance(20);
      continue;
    }
    const double start = ProcessorMs();
    window.lbl_Next_Click();
    QCoreApplication::processEvents();
    spent += ProcessorMs() - start;
    ++read;
  }
  if (read == 0) return 1;
  std::printf("%f\n", spent / read);
  return 0;
}

// An X server with a window manager, for as long as it lives.
class Desktop {
 public:
  Desktop() {
    std::random_device random;
    const int number = 500 + static_cast<int>(random() % 400);
    display_ = ":" + std::to_string(number);
    xvfb_ = Start("/usr/bin/Xvfb", {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const QDeadlineTimer deadline(10000);
    struct stat st {};
    while (stat(socket.c_str(), &st) != 0 && !deadline.hasExpired())
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    openbox_ = Start("/usr/bin/openbox", {}, {"DISPLAY=" + display_});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ~Desktop() {
    for (pid_t pid : {openbox_, xvfb_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  static pid_t Start(const char* program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {}) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    for (const std::string& e : env) environment.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  std::string display_;
  pid_t xvfb_ = -1;
  pid_t openbox_ = -1;
};

std::string ThisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

double MessageMs(const ChildOutput& child) {
  double ms = -1;
  if (!child.ok || std::sscanf(child.text.c_str(), "%lf", &ms) != 1) return -1;
  return ms;
}

void BM_MessageWithAScreenReaderListening(benchmark::State& state) {
  const Desktop desktop;
  const std::vector<std::string> env{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + desktop.Display(),
                                     "SDL_AUDIODRIVER=dummy", "QT_ACCESSIBILITY=1",
                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
  std::vector<double> without, with;
  for (auto _ : state) {
    // A session bus that cannot be reached, so that none is launched for the X display either.
    std::vector<std::string> alone = env;
    alone.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus");
    without.push_back(MessageMs(RunProgram("/proc/self/exe", {"--child"}, alone,
                                           {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"})));
    std::vector<std::string> session = env;
    session.push_back(std::string("KW_LISTENER=") + kListener);
    with.push_back(MessageMs(RunProgram("/usr/bin/dbus-run-session",
                                        {"--", "/bin/sh", "-c", kSession, ThisProgram()}, session,
                                        {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"})));
  }
  if (Median(without) < 0 || Median(with) < 0) {
    state.SkipWithError("a child could not read the chapter");
    return;
  }
  CountMedians(state, "without_bus_ms", without, "with_listener_ms", with, "x_without");
}

BENCHMARK(BM_MessageWithAScreenReaderListening)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN_WITH_CHILD(Child)
