#pragma once

// What every fuzz target shares: a headless Qt application, run-time errors turned into an
// exception the target catches, and a data folder with small real pictures, sounds and chapters.

#include "platform/errors/caught_error.h"
#include "platform/errors/runtime_error.h"
#include "platform/gdi/fonts.h"
#include "platform/sdl/wav.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kw::fuzz {

// An input that breaks what must hold: a finding for libFuzzer.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stdout, "fuzz: %s\n", what);
  std::fflush(stdout);
  std::abort();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  file.write(bytes);
}

// A RIFF WAV of 10 ms of silence.
inline QByteArray SmallWav() {
  return EncodeWav({1, 11025, 8}, QByteArray(110, '\x80'));
}

inline QByteArray SmallPicture(const char* format, QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A folder of its own for the data a target writes: in memory where the system has such a folder,
// since every input writes a file or two and a disk turns each rewrite into real work.
inline QString ScratchTemplate() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  return base + QStringLiteral("/kw_fuzz-XXXXXX");
}

// The process-wide pieces, made once.
struct Harness {
  Harness() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    app = new QApplication(argc, argv);
    InstallFontSubstitutes();
    CatchRunTimeErrors();
    const QString root = data.path();
    // The harness lives until the process ends; its folder goes at the exit.
    static QString made;
    made = root;
    std::atexit([] { QDir(made).removeRecursively(); });
    for (int chapter = 0; chapter <= 5; ++chapter)
      WriteFile(root + QStringLiteral("/dat/0%1").arg(chapter), "8,1,A,x\r\n");
    WriteFile(root + "/img/back01", SmallPicture("BMP", {600, 400}, qRgb(10, 20, 30)));
    WriteFile(root + "/img/back02", SmallPicture("JPEG", {64, 48}, qRgb(200, 20, 30)));
    WriteFile(root + "/img/ibent01", SmallPicture("BMP", {600, 400}, qRgb(255, 0, 128)));
    WriteFile(root + "/img/ibent02", SmallPicture("PNG", {32, 32}, qRgb(0, 90, 0)));
    WriteFile(root + "/img/ed01", SmallPicture("BMP", {200, 400}, qRgb(0, 255, 0)));
    WriteFile(root + "/img/ed02", SmallPicture("PNG", {40, 80}, qRgb(250, 200, 10)));
    WriteFile(root + "/snd/chime", SmallWav());
  }

  int argc = 1;
  char arg0[8] = "kw_fuzz";
  char* argv[2] = {arg0, nullptr};
  QApplication* app = nullptr;
  QTemporaryDir data{ScratchTemplate()};
};

inline Harness& TheHarness() {
  static Harness* harness = new Harness;
  return *harness;
}

// A headless game of its own for one input, with an in-memory store unless the target gives
// one; dialogs are answered with OK at once, through their handlers, so no error ever passes
// through Qt's event dispatch. A run-time error is reported as the game reports it, on stderr
// and in the game's message box (closed at once), and then thrown to the target as CaughtError.
struct FuzzGame : HeadlessGame {
  explicit FuzzGame(const QString& root, SettingsStore* given_store = nullptr)
      : HeadlessGame(DataFolder(root), given_store) {
    ResetSettings(game.settings);
    clock.SetIdleHook([] { return AnswerShownDialog(); });
    clock.SetStallHandler([] {
      std::fputs("fuzz: a modal loop waits for ever\n", stdout);
      std::abort();
    });
    ReportThroughBox();
  }
  ~FuzzGame() { CatchRunTimeErrors(); }
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  // Run-time errors from now on go through this game's message box. The box stops every timer
  // and marks its clock as stopped for good, as the game ends after it; it is given a clock of
  // its own, so that the game's clock can serve another input.
  void ReportThroughBox() {
    SetFatalPresenter([this](const FatalReport& report) {
      QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      MessageBoxPresenter(report_clock, QStringLiteral("fuzz"))(report);
      throw CaughtError{report};
    });
  }

  VirtualClock report_clock;
};

}  // namespace kw::fuzz
