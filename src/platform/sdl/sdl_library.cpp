#include "platform/sdl/sdl_library.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <dlfcn.h>

#include <optional>
#include <thread>

namespace kw {

namespace {

// SDL2_mixer brings SDL2 with it; every function is looked up through the mixer's handle, which
// searches the libraries it depends on as well.
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

// libasound prints each step of a failed device search on standard error ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'" and seven more on a machine without a sound
// card) before SDL reports the failure, which the program reports in one line of its own. SDL
// opens the same library when its ALSA driver starts, so a silent error handler set here is the
// one it meets. Nothing happens where the library is absent.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);

void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&IgnoreAlsaError);
  // The library stays loaded with its handler for the rest of the run.
}

struct Loaded {
  SdlLibrary library;
  void* handle = nullptr;
  const char* error = nullptr;
  bool ok = false;
};

Loaded Load() {
  Loaded loaded;
  void* handle = dlopen(kMixer, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.error = "SDL2_mixer cannot be loaded";
    return loaded;
  }
  loaded.handle = handle;
  SilenceAlsa();
#define KW_SDL_LOOKUP(name)                                                        \
  loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (!loaded.library.name) {                                                      \
    loaded.error = "SDL2_mixer lacks " #name;                                      \
    return loaded;                                                                 \
  }
  KW_SDL_FUNCTIONS(KW_SDL_LOOKUP)
#undef KW_SDL_LOOKUP
  loaded.ok = true;
  return loaded;
}

const Loaded& TheLoaded() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(const char** why) {
  const Loaded& loaded = TheLoaded();
  if (why) *why = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

const SdlLibrary* LoadSdlLibraryBesideEvents(const char** why) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return LoadSdlLibrary(why);
  QEventLoop loop;
  const SdlLibrary* sdl = nullptr;
  std::thread loading([&] {
    sdl = LoadSdlLibrary(why);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The windows keep drawing; the player's input waits for the caller's work, so a line that
  // plays a sound is no new place where a click or a key can act in the middle of the reading.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  loading.join();
  return sdl;
}

const SdlGamepadLibrary* LoadSdlGamepadLibrary() {
  // Loaded before the lookups, whose once-only start must not wait in an event loop.
  if (!LoadSdlLibraryBesideEvents(nullptr)) return nullptr;
  static const std::optional<SdlGamepadLibrary> library = []() -> std::optional<SdlGamepadLibrary> {
    SdlGamepadLibrary functions;
#define KW_SDL_LOOKUP(name)                                                               \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(TheLoaded().handle, #name)); \
  if (!functions.name) return std::nullopt;
    KW_SDL_GAMEPAD_FUNCTIONS(KW_SDL_LOOKUP)
#undef KW_SDL_LOOKUP
    return functions;
  }();
  return library ? &*library : nullptr;
}

}  // namespace kw
