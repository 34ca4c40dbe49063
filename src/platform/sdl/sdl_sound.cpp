#include "platform/sdl/sdl_sound.h"

#include "platform/sdl/sdl_library.h"
#include "platform/sdl/wav.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace kw {

namespace {

constexpr int kRate = 22050;

// The program's own stand-in for the desktop's default sound: a short two-tone chime.
QByteArray DefaultSoundWav() {
  const int samples = kRate * 3 / 10;
  QByteArray pcm(samples * 2, '\0');
  for (int i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double freq = i < samples / 2 ? 880.0 : 660.0;
    const double fade = 1.0 - static_cast<double>(i) / samples;
    const auto v = static_cast<qint16>(std::sin(2 * M_PI * freq * t) * 9000 * fade);
    pcm[2 * i] = static_cast<char>(v & 0xFF);
    pcm[2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  return EncodeWav({1, kRate, 16}, pcm);
}

Mix_Chunk* LoadChunk(const SdlLibrary& sdl, const QByteArray& bytes) {
  SDL_RWops* rw = sdl.SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
  return rw ? sdl.Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

std::optional<QByteArray> ReadSoundFile(const NativePath& path) {
  const auto file = OpenForReading(path);
  if (!file) return std::nullopt;
  // Refused by its size before anything is read; read in pieces all the same, so a file that
  // reports no size (or grows meanwhile) cannot pass the bound either.
  if (!file->isSequential() && file->size() > kMaxSoundFileBytes) return std::nullopt;
  constexpr qint64 kPiece = 1 << 20;
  QByteArray bytes;
  if (!file->isSequential()) bytes.reserve(file->size());
  for (;;) {
    const QByteArray piece = file->read(kPiece);
    if (piece.isEmpty()) break;
    if (bytes.size() + piece.size() > kMaxSoundFileBytes) return std::nullopt;
    bytes += piece;
  }
  return bytes;
}

SdlSound::SdlSound() = default;

bool SdlSound::Open() {
  if (tried_) return open_;
  tried_ = true;
  // SDL would otherwise turn SIGINT and SIGTERM into its own quit events, which this program never
  // reads, and the game could then not be ended from the desktop or the terminal.
  const char* why = nullptr;
  sdl_ = LoadSdlLibraryBesideEvents(&why);
  if (!sdl_) {
    std::fprintf(stderr, "%s: warning: no sound (%s); playing on without sound\n",
                 qUtf8Printable(QCoreApplication::applicationName()), why);
    return false;
  }
  sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      sdl_->Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "%s: warning: no sound device (%s); playing on without sound\n",
                 qUtf8Printable(QCoreApplication::applicationName()), sdl_->SDL_GetError());
    return false;
  }
  open_ = true;
  sdl_->Mix_AllocateChannels(1);
  default_sound_ = LoadChunk(*sdl_, DefaultSoundWav());
  return true;
}

SdlSound::~SdlSound() {
  if (!open_) return;
  StopCurrent();
  if (default_sound_) sdl_->Mix_FreeChunk(default_sound_);
  sdl_->Mix_CloseAudio();
  sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::StopCurrent() {
  sdl_->Mix_HaltChannel(-1);
  if (current_) sdl_->Mix_FreeChunk(current_);
  current_ = nullptr;
}

void SdlSound::Play(const NativePath& path, int flags) {
  if (!Open()) return;
  StopCurrent();
  Mix_Chunk* chunk = nullptr;
  if (!path.isEmpty()) {
    if (const auto bytes = ReadSoundFile(path)) chunk = LoadChunk(*sdl_, *bytes);
  }
  current_ = chunk;
  played_default_ = !chunk;
  Mix_Chunk* playing = chunk ? chunk : default_sound_;
  if (!playing) return;
  const int channel = sdl_->Mix_PlayChannelTimed(0, playing, 0, -1);
  if (channel < 0 || (flags & SND_ASYNC)) return;
  while (sdl_->Mix_Playing(channel)) sdl_->SDL_Delay(2);
}

}  // namespace kw
