// Start-up of the player against a bare Qt Widgets window of the game window's size (605 × 521)
// that shows one 600 × 400 picture and one line of Japanese in the game's font, both started as
// fresh processes in the same run:
//
//   - the time from starting the process to the title menu being shown on the screen, against
//     the time the bare window takes to be shown;
//   - the peak memory of a new game at its first message, fully typed, of a scene with one
//     background and one character, against the bare window's;
//   - the processor time the title menu uses while it waits, against the bare window's.
//
//   build/bench_startup_bench                                    (headless)
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bench_startup_bench    (through an X server)
//
// The same executable serves as all the programs (the --child=... modes below), so all load the
// same shared libraries. The game starts as the program does, with its store in a folder of its
// own and a small data folder that the benchmark writes itself, so every run reads the same
// scene.
//
// With KW_STARTUP_SNAPSHOT naming a folder, each child writes there, at the moment it reports,
// where its memory lies: its smaps_rollup, the heap's figures and the resident memory of each
// mapping by file.

#include "bench/bench_support.h"
#include "game.h"
#include "menus/assets.h"
#include "menus/form0.h"
#include "platform/gdi/fonts.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/store/settings_store.h"
#include "platform/store/write_behind_store.h"
#include "platform/text/sjis.h"
#include "platform/time/real_clock.h"
#include "port/comforts/comforts.h"
#include "port/display/display.h"
#include "scenario/form1.h"
#include "settings/stored_keys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// What the bare window and the game's first message both show.
const QString kLine = QStringLiteral("「時計の町へ」");

qint64 NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

qint64 CpuUs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
         usage.ru_stime.tv_usec;
}

// The data folder of one run: chapter 00 shows a background, a character in the left slot and one
// message; the pictures are drawn here, a 600 × 400 JPEG and a 200 × 400 bitmap whose key colour
// lets the background through.
void WriteSceneData(const QString& root) {
  QDir(root).mkpath(QStringLiteral("dat"));
  QDir(root).mkpath(QStringLiteral("img"));
  QImage back(600, 400, QImage::Format_RGB32);
  {
    QPainter painter(&back);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(1, QColor(230, 200, 160));
    painter.fillRect(back.rect(), sky);
    painter.fillRect(260, 80, 80, 320, QColor(120, 90, 70));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(300, 120), 30, 30);
  }
  QImage chara(200, 400, QImage::Format_RGB32);
  chara.fill(QColor(255, 0, 128));
  {
    QPainter painter(&chara);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(40, 120, 120, 280);
    painter.setBrush(QColor(250, 220, 190));
    painter.drawEllipse(60, 40, 80, 90);
  }
  QFile chapter(root + QStringLiteral("/dat/00"));
  if (!back.save(root + QStringLiteral("/img/back01"), "JPEG", 90) ||
      !chara.save(root + QStringLiteral("/img/ed01"), "BMP") ||
      !chapter.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "bench_startup_bench: cannot write the scene into %s\n", qPrintable(root));
    std::exit(1);
  }
  for (const QString& line : {QStringLiteral("B,1"), QStringLiteral("3,1"), QStringLiteral("5,1"),
                              QStringLiteral("8,2,,") + kLine})
    chapter.write(kw::EncodeCp932(line) + "\r\n");
}

// Where the memory of this process lies right now, written to the snapshot folder, if any.
void WriteSnapshot(const char* mode) {
  const char* folder = std::getenv("KW_STARTUP_SNAPSHOT");
  if (!folder || !*folder) return;
  std::ofstream out(std::string(folder) + "/" + mode + ".txt");
  out << std::ifstream("/proc/self/smaps_rollup").rdbuf();
  const struct mallinfo2 heap = mallinfo2();
  out << "\nmalloc: arena " << heap.arena / 1024 << " KiB, mmapped " << heap.hblkhd / 1024
      << " KiB, in use " << heap.uordblks / 1024 << " KiB, free " << heap.fordblks / 1024
      << " KiB, releasable " << heap.keepcost / 1024 << " KiB\n\n";
  // Resident and proportional memory of each mapped file; anonymous mappings under "[anon]".
  struct Use {
    long rss = 0, pss = 0, anon = 0;
  };
  std::map<std::string, Use> by_file;
  std::ifstream smaps("/proc/self/smaps");
  std::string line, current;
  while (std::getline(smaps, line)) {
    long kib = 0;
    char key[64];
    if (std::sscanf(line.c_str(), "%63[A-Za-z_]: %ld kB", key, &kib) == 2) {
      if (std::strcmp(key, "Rss") == 0) by_file[current].rss += kib;
      if (std::strcmp(key, "Pss") == 0) by_file[current].pss += kib;
      if (std::strcmp(key, "Anonymous") == 0) by_file[current].anon += kib;
      continue;
    }
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode;
    std::getline(fields >> std::ws, path);
    current = path.empty() ? "[anon]" : path;
  }
  std::vector<std::pair<std::string, Use>> sorted(by_file.begin(), by_file.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second.rss > b.second.rss; });
  out << "Rss KiB\tPss KiB\tAnon KiB\tmapping\n";
  for (const auto& [path, use] : sorted)
    if (use.rss > 0) out << use.rss << '\t' << use.pss << '\t' << use.anon << '\t' << path << '\n';
}

// Waits until the window system has exposed `window` and its first frame, the window and its
// children painted, has gone to the screen; gives the time it went. The window paints its
// children and hands the frame over in one go, so an event posted when its paint begins is
// handled just after; what the window itself posts while it paints (the title menu's loading of
// the fonts, for one) comes later, after the player already sees it.
qint64 WaitShown(QApplication& app, QWidget& window) {
  class FirstFrame final : public QObject {
   public:
    explicit FirstFrame(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~FirstFrame() override { window_.removeEventFilter(this); }
    qint64 shown_ns = 0;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == &window_ && event->type() == QEvent::Paint && !shown_ns)
        QMetaObject::invokeMethod(
            this,
            [this] {
              // Full screen holds the window as a control of a window that fills the screen.
              const QWindow* handle = window_.window()->windowHandle();
              if (!shown_ns && handle && handle->isExposed()) shown_ns = NowNs();
            },
            Qt::QueuedConnection);
      return QObject::eventFilter(watched, event);
    }

   private:
    QWidget& window_;
  } frame(window);
  while (!frame.shown_ns) app.processEvents(QEventLoop::WaitForMoreEvents);
  return frame.shown_ns;
}

// Prints when the window was shown, when the later moment the child waits for came (0 when it
// waits for none) and how much processor time the program then used while it waited `idle_ms`
// with nothing to do.
int Report(QApplication& app, const char* mode, qint64 shown_ns, qint64 later_ns, int idle_ms) {
  WriteSnapshot(mode);
  qint64 idle_cpu_us = 0;
  if (idle_ms > 0) {
    const qint64 before = CpuUs();
    QTimer::singleShot(idle_ms, &app, &QCoreApplication::quit);
    app.exec();
    idle_cpu_us = CpuUs() - before;
  }
  const auto threads =
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
  std::printf("%lld %lld %lld %lld\n", static_cast<long long>(shown_ns),
              static_cast<long long>(later_ns), static_cast<long long>(idle_cpu_us),
              static_cast<long long>(threads));
  std::fflush(stdout);
  return 0;
}

// What a Qt Widgets program needs to show what the game window shows at its first message.
int RunBaseline(int argc, char** argv, const QString& data, int idle_ms) {
  QApplication app(argc, argv);
  kw::InstallFontSubstitutes();
  QWidget window;
  window.setFixedSize(605, 521);
  QLabel picture(&window);
  picture.setGeometry(0, 0, 600, 400);
  picture.setPixmap(QPixmap(data + QStringLiteral("/img/back01")));
  QLabel text(kLine, &window);
  text.setGeometry(8, 432, 569, 81);
  text.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text.setFont(kw::GameFont(kw::kGothic, 12));
  window.show();
  return Report(app, "baseline", WaitShown(app, window), 0, idle_ms);
}

// The program's hooks, seen on their way: the first game window is watched until its first
// message has been typed whole, which its "▼" being shown tells.
class FirstMessageWatch final : public QObject, public kw::PortHooks {
 public:
  FirstMessageWatch(kw::PortHooks& program, std::function<void()> shown)
      : program_(program), shown_(std::move(shown)) {}

  void GameWindowMade(kw::Form1& window) override {
    program_.GameWindowMade(window);
    window.lbl_Next->installEventFilter(this);
  }
  bool NewGameMayBegin(kw::Form0& title) override { return program_.NewGameMayBegin(title); }
  void TitleMade(kw::Form0& title) override { program_.TitleMade(title); }
  QPoint FrameOffsetOf(const QWidget& window) const override {
    return program_.FrameOffsetOf(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !seen_) {
      seen_ = true;
      // Reported once the window has painted what it shows now.
      QMetaObject::invokeMethod(this, shown_, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  kw::PortHooks& program_;
  std::function<void()> shown_;
  bool seen_ = false;
};

// The start of the real program up to its title menu, with the store in a folder of its own;
// with `new_game` New Game is then clicked, and the child reports at the first message.
int RunGame(int argc, char** argv, const QString& data, bool new_game, bool full_screen,
            int idle_ms) {
  QApplication app(argc, argv);
  kw::InstallWindowLook();
  QTemporaryDir config;
  kw::RealClock clock;
  kw::SdlSound sound;
  kw::IniSettingsStore store_file(config.path());
  // As the program keeps its store: the file written off the window's thread.
  kw::WriteBehindStore store(store_file);
  if (full_screen) kw::WriteStored(store, kw::kFullScreen, QStringLiteral("1"));
  kw::Game game{{clock, sound, store, kw::DataFolder(data)}, {}, {}};
  kw::Comforts comforts(game);
  qint64 title_ns = 0;
  FirstMessageWatch watch(comforts, [&] {
    app.processEvents();
    // The nested loops of the game window are still running: the process ends here.
    Report(app, "game", title_ns, NowNs(), 0);
    config.remove();
    std::_Exit(0);
  });
  game.port = &watch;
  kw::Display display(store);
  kw::Form0 title(game);
  title.show();
  title_ns = WaitShown(app, title);
  if (!new_game) {
    // What the title menu does once it shows, before it waits for the player.
    app.processEvents();
    return Report(app, "title", title_ns, NowNs(), idle_ms);
  }
  QTimer::singleShot(0, &title, [&title] { title.pic_new_Click(); });
  app.exec();
  std::fprintf(stderr, "bench_startup_bench: the game window closed before its first message\n");
  return 1;
}

struct ChildRun {
  double shown_ms = 0;
  double later_ms = 0;
  double threads = 0;
  double peak_kib = 0;
  double idle_cpu_ms = 0;
};

// The scene's data folder, written once for the whole run.
const QString& SceneData() {
  static const auto folder = [] {
    auto dir = std::make_unique<QTemporaryDir>();
    WriteSceneData(dir->path());
    return dir;
  }();
  static const QString path = folder->path();
  return path;
}

// `scale`, when given, is the child's QT_SCALE_FACTOR: the zoom the game starts at where it fits.
ChildRun RunChild(const char* mode, int idle_ms, const char* scale = nullptr) {
  std::vector<std::string> env;
  if (scale) env.push_back(std::string("QT_SCALE_FACTOR=") + scale);
  const ChildOutput child =
      RunSelf({std::string("--child=") + mode, "--idle=" + std::to_string(idle_ms),
               "--data=" + SceneData().toStdString()},
              env);
  long long shown_ns = 0, later_ns = 0, idle_cpu_us = 0, threads = 0;
  if (!child.ok || std::sscanf(child.text.c_str(), "%lld %lld %lld %lld", &shown_ns, &later_ns,
                               &idle_cpu_us, &threads) != 4) {
    std::fprintf(stderr, "bench_startup_bench: the %s child failed\n", mode);
    std::exit(1);
  }
  ChildRun run;
  run.shown_ms = (shown_ns - child.started_ns) / 1e6;
  run.later_ms = later_ns ? (later_ns - child.started_ns) / 1e6 : 0.0;
  run.threads = static_cast<double>(threads);
  run.peak_kib = static_cast<double>(child.usage.ru_maxrss);
  run.idle_cpu_ms = idle_cpu_us / 1000.0;
  return run;
}

// The medians of each figure over the rounds, one child of each kind a round.
struct Rounds {
  std::vector<double> shown_ms, later_ms, peak_kib;
  void Add(const ChildRun& run) {
    shown_ms.push_back(run.shown_ms);
    later_ms.push_back(run.later_ms);
    peak_kib.push_back(run.peak_kib);
  }
};

// A figure of the baseline's and the game's, and the game's as a ratio to the baseline's: the
// baseline's counter is named as the game's with its first word "baseline".
void CountAgainstBaseline(benchmark::State& state, const std::string& name, double baseline,
                          double game, const char* ratio) {
  state.counters["baseline" + name.substr(name.find('_'))] = baseline;
  state.counters[name] = game;
  state.counters[ratio] = game / baseline;
}

// Goal: at most 1.1 times the bare window's time to its first frame. The title menu then loads
// the game window's fonts while it waits: title_fonts_ready_ms tells when that is done, and the
// peak memory is the title menu's as it waits.
void BM_StartupToTitleShown(benchmark::State& state) {
  Rounds base, title;
  for (auto _ : state) {
    base.Add(RunChild("baseline", 0));
    title.Add(RunChild("title", 0));
    state.SetIterationTime(title.shown_ms.back() / 1000.0);
  }
  CountAgainstBaseline(state, "title_ms", Median(base.shown_ms), Median(title.shown_ms),
                       "time_ratio");
  state.counters["title_fonts_ready_ms"] = Median(title.later_ms);
  CountAgainstBaseline(state, "title_peak_KiB", Median(base.peak_kib), Median(title.peak_kib),
                       "peak_ratio");
}
BENCHMARK(BM_StartupToTitleShown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Goal: at most 1.3 times the bare window's peak memory.
void BM_FirstMessagePeak(benchmark::State& state) {
  Rounds base, game;
  for (auto _ : state) {
    base.Add(RunChild("baseline", 0));
    game.Add(RunChild("game", 0));
    state.SetIterationTime(game.later_ms.back() / 1000.0);
  }
  state.counters["baseline_ms"] = Median(base.shown_ms);
  state.counters["title_ms"] = Median(game.shown_ms);
  state.counters["message_ms"] = Median(game.later_ms);
  CountAgainstBaseline(state, "game_peak_KiB", Median(base.peak_kib), Median(game.peak_kib),
                       "peak_ratio");
}
BENCHMARK(BM_FirstMessagePeak)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The first message windowed at zoom 1, at zoom 2 (where the screen holds it: run on a screen
// of 1280 x 1024 or larger) and full screen: the time to the whole message, the peak memory and
// the threads then, each against zoom 1's. Goals: the same pace at any zoom, full screen within
// 1.1 times the windowed memory, no threads beyond zoom 1's.
void BM_FirstMessageZoomedAndFullScreen(benchmark::State& state) {
  Rounds windowed, zoomed, full;
  std::vector<double> threads[3];
  for (auto _ : state) {
    const ChildRun runs[3] = {RunChild("game", 0), RunChild("game", 0, "2"), RunChild("full", 0)};
    windowed.Add(runs[0]);
    zoomed.Add(runs[1]);
    full.Add(runs[2]);
    for (int i = 0; i < 3; ++i) threads[i].push_back(runs[i].threads);
    state.SetIterationTime(runs[1].later_ms / 1000.0);
  }
  state.counters["zoom1_message_ms"] = Median(windowed.later_ms);
  state.counters["zoom2_message_ms"] = Median(zoomed.later_ms);
  state.counters["zoom2_time_ratio"] = Median(zoomed.later_ms) / Median(windowed.later_ms);
  state.counters["zoom1_peak_KiB"] = Median(windowed.peak_kib);
  state.counters["zoom2_peak_ratio"] = Median(zoomed.peak_kib) / Median(windowed.peak_kib);
  state.counters["full_peak_ratio"] = Median(full.peak_kib) / Median(windowed.peak_kib);
  state.counters["zoom1_threads"] = Median(threads[0]);
  state.counters["zoom2_threads"] = Median(threads[1]);
  state.counters["full_threads"] = Median(threads[2]);
}
BENCHMARK(BM_FirstMessageZoomedAndFullScreen)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Nothing polls while the title menu waits: its processor time should be no more than the bare
// window's.
void BM_IdleTitleTenSeconds(benchmark::State& state) {
  ChildRun base, title;
  for (auto _ : state) {
    base = RunChild("baseline", 10000);
    title = RunChild("title", 10000);
    state.SetIterationTime(title.idle_cpu_ms / 1000.0);
  }
  state.counters["baseline_idle_cpu_ms"] = base.idle_cpu_ms;
  state.counters["title_idle_cpu_ms"] = title.idle_cpu_ms;
}
BENCHMARK(BM_IdleTitleTenSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless unless told otherwise, for all the programs alike.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 4 && std::strncmp(argv[1], "--child=", 8) == 0 &&
      std::strncmp(argv[2], "--idle=", 7) == 0 && std::strncmp(argv[3], "--data=", 7) == 0) {
    const char* mode = argv[1] + 8;
    const int idle_ms = std::atoi(argv[2] + 7);
    const QString data = QString::fromLocal8Bit(argv[3] + 7);
    if (std::strcmp(mode, "baseline") == 0) return RunBaseline(argc, argv, data, idle_ms);
    const bool full = std::strcmp(mode, "full") == 0;
    return RunGame(argc, argv, data, full || std::strcmp(mode, "game") == 0, full, idle_ms);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
