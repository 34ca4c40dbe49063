// The memory a sprite list of 21 pictures takes to load and draw: pictures of the slot's size
// against tiny GIFs that each declare a 5600 x 5600 screen. Each list loads in a child process of
// its own, which reports how far its resident memory rose above where it started (peak_MiB) and
// what it still holds once the list is loaded and drawn (kept_MiB).
#include "bench/bench_support.h"
#include "platform/files/data_paths.h"
#include "stage/module1.h"
#include "stage/stage.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kw;

void PutLe16(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

// A GIF of one 2 x 1 frame on a logical screen of `width` x `height`: 35 bytes on the disk.
QByteArray GifOnScreen(int width, int height) {
  QByteArray out("GIF89a");
  PutLe16(out, width);
  PutLe16(out, height);
  out.append(static_cast<char>(0xF1));  // a table of 4 colours, the background colour 1
  out.append('\x01');
  out.append('\0');
  out.append(QByteArray::fromHex("c80a0a0ac80a0a0ac8ff0080"));
  out.append(',');
  PutLe16(out, 0);
  PutLe16(out, 0);
  PutLe16(out, 2);
  PutLe16(out, 1);
  out.append('\0');
  out.append('\x02');  // 3-bit codes: clear, 0, 2, end
  out.append(QByteArray::fromHex("02840a00"));
  out.append(';');
  return out;
}

QByteArray Bmp(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

struct Figures {
  long peak_kib = -1;
  long kept_kib = -1;
};

// Loads the list "B,0,...,20" from `root` and shows three characters, one of them mirrored, in a
// child process; what its resident memory did meanwhile.
Figures MeasureInChild(const QString& root) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    const DataFolder data(root);
    StageGlobals globals;
    globals.mask_Color = 0x008000FF;
    QString list;
    for (int code = 0; code < 21; ++code) list += (code ? "," : "") + QString::number(code);
    // The high-water mark starts again from what the child holds now.
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", clear);
      std::fclose(clear);
    }
    const long start = StatusKiB("VmRSS");
    {
      Stage stage(data, globals);
      stage.LoadSprites(list);
      stage.ShowCharacter(0, 3);
      stage.ShowCharacter(1, -12);
      stage.ShowCharacter(2, 20);
      const Figures figures{StatusKiB("VmHWM") - start, StatusKiB("VmRSS") - start};
      if (::write(pipe_fds[1], &figures, sizeof figures) != sizeof figures) ::_exit(2);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  Figures figures;
  if (::read(pipe_fds[0], &figures, sizeof figures) != sizeof figures) figures = {};
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return figures;
}

void SpriteList(benchmark::State& state, const QByteArray& picture) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("img");
  for (int16_t code = 0; code < 21; ++code) {
    const QByteArray path = QFile::encodeName(dir.path() + "/img/" + SpriteFileName(code));
    if (FILE* file = std::fopen(path.constData(), "wb")) {
      std::fwrite(picture.constData(), 1, static_cast<size_t>(picture.size()), file);
      std::fclose(file);
    }
  }
  Figures figures;
  for (auto _ : state) figures = MeasureInChild(dir.path());
  state.counters["peak_MiB"] = static_cast<double>(figures.peak_kib) / 1024.0;
  state.counters["kept_MiB"] = static_cast<double>(figures.kept_kib) / 1024.0;
}

void BM_SpriteListPlain600x400(benchmark::State& state) {
  SpriteList(state, Bmp(600, 400));
}
BENCHMARK(BM_SpriteListPlain600x400)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpriteListGifsDeclaring5600x5600(benchmark::State& state) {
  SpriteList(state, GifOnScreen(5600, 5600));
}
BENCHMARK(BM_SpriteListGifsDeclaring5600x5600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN();
