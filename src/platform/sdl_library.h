#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace kw {

// The functions of SDL2 and SDL2_mixer the sound service calls, looked up when the first sound
// plays: a game that plays none never maps the sound libraries and what they load in turn.
struct SdlLibrary {
#define KW_SDL_FUNCTIONS(X) \
  X(SDL_SetHint)            \
  X(SDL_InitSubSystem)      \
  X(SDL_QuitSubSystem)      \
  X(SDL_GetError)           \
  X(SDL_Delay)              \
  X(SDL_RWFromConstMem)     \
  X(Mix_OpenAudio)          \
  X(Mix_CloseAudio)         \
  X(Mix_AllocateChannels)   \
  X(Mix_LoadWAV_RW)         \
  X(Mix_FreeChunk)          \
  X(Mix_PlayChannelTimed)   \
  X(Mix_Playing)            \
  X(Mix_HaltChannel)
#define KW_SDL_POINTER(name) decltype(&::name) name = nullptr;
  KW_SDL_FUNCTIONS(KW_SDL_POINTER)
#undef KW_SDL_POINTER
};

// The libraries, loaded at the first call; null when they cannot be loaded, with the reason in
// `why`.
const SdlLibrary* LoadSdlLibrary(const char** why);

}  // namespace kw
