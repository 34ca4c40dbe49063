#include "platform/sdl/sdl_sound.h"
#include "support/address_space.h"
#include "support/native_files.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace kw {
namespace {

using test::MakeFile;
using test::NativeTempDir;

QByteArray Le(quint32 value, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// A WAV of silence in the device's own format whose file is `size` bytes long; the samples are a
// hole in the file, so even a file of gigabytes takes no room on the disk.
NativePath MakeWav(const NativePath& root, const QByteArray& name, qint64 size) {
  const auto data = static_cast<quint32>(std::min<qint64>(size - 44, 0xFFFFFFF0));
  const QByteArray header = "RIFF" + Le(data + 36, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) +
                            Le(2, 2) + Le(22050, 4) + Le(22050 * 4, 4) + Le(4, 2) + Le(16, 2) +
                            "data" + Le(data, 4);
  MakeFile(root, name, header);
  const NativePath path = root + '/' + name;
  EXPECT_EQ(::truncate(path.constData(), size), 0);
  return path;
}

TEST(SdlSound, AFileUpToTheBoundPlaysAndAnyOtherPlaysTheDefaultSound) {
  NativeTempDir dir;
  MakeFile(dir.Path(), "noise", "this is no sound");
  const struct {
    const char* what;
    NativePath path;
    bool default_sound;
  } cases[] = {
      {"a short sound", MakeWav(dir.Path(), "short", 44 + 4000), false},
      {"a sound of the largest size read", MakeWav(dir.Path(), "largest", kMaxSoundFileBytes),
       false},
      {"one byte more", MakeWav(dir.Path(), "past", kMaxSoundFileBytes + 1), true},
      {"a file that is no sound", dir.Path() + "/noise", true},
      {"no file", dir.Path() + "/missing", true},
  };
  SdlSound sound;
  for (const auto& c : cases) {
    sound.Play(c.path, SND_ASYNC);
    EXPECT_EQ(sound.PlayedDefault(), c.default_sound) << c.what;
  }
}

// A 3 GB sound file is refused by its size: it is never read, so it needs no memory.
TEST(SdlSoundDeathTest, AHugeFileIsNeverRead) {
  if (!test::AddressSpaceCanBeLimited())
    GTEST_SKIP() << "AddressSanitizer reserves the address space";
  NativeTempDir dir;
  const NativePath huge = MakeWav(dir.Path(), "huge", qint64{3} << 30);
  EXPECT_EXIT(
      {
        SdlSound sound;
        sound.Play({}, SND_ASYNC);  // the device opens at the first sound
        test::LimitAddressSpace(256 * test::kMiB);
        sound.Play(huge, SND_ASYNC);
        std::_Exit(sound.PlayedDefault() ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const char* name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

TEST(SdlSound, TheSoundLibrariesAreLoadedAtTheFirstSoundOnly) {
  // In a fresh process, as a game that has played no sound yet.
  EXPECT_EXIT(
      {
        SdlSound sound;
        if (Mapped("libSDL2")) std::_Exit(2);
        sound.Play(NativePath(), SND_ASYNC);
        std::_Exit(Mapped("libSDL2_mixer") ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The window is not held up while the libraries load: what waits in the event queue when the
// first sound is asked for runs before the sound starts.
TEST(SdlSound, TheEventLoopTurnsWhileTheLibrariesLoad) {
  EXPECT_EXIT(
      {
        SdlSound sound;
        bool turned = false;
        QMetaObject::invokeMethod(
            qApp, [&turned] { turned = true; }, Qt::QueuedConnection);
        sound.Play(NativePath(), SND_ASYNC);
        std::_Exit(turned ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SdlSoundDeathTest, WithoutASoundDeviceOnlyTheProgramsOwnLineIsPrinted) {
  // A process of its own, where SDL has not started: ALSA is asked for a sound card that no
  // machine has, and the device search fails as on a machine without one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        qputenv("SDL_AUDIODRIVER", "alsa");
        qputenv("ALSA_CARD", "97");
        ::testing::internal::CaptureStderr();
        {
          SdlSound sound;
          sound.Play({}, SND_ASYNC);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (said.find("ALSA lib") != std::string::npos) std::_Exit(3);
        std::_Exit(said.find("warning: no sound device") != std::string::npos ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kw
