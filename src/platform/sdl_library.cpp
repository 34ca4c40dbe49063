#include "platform/sdl_library.h"

#include <dlfcn.h>

namespace kw {

namespace {

// SDL2_mixer brings SDL2 with it; every function is looked up through the mixer's handle, which
// searches the libraries it depends on as well.
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  SdlLibrary library;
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

}  // namespace

const SdlLibrary* LoadSdlLibrary(const char** why) {
  static const Loaded loaded = Load();
  if (why) *why = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace kw
