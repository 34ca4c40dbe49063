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
// The same, loaded on a thread of its own while the event loop turns, so the windows keep drawing
// through the load (the player's input waits until it is done); on the spot in a program without
// an event loop or off its thread.
const SdlLibrary* LoadSdlLibraryBesideEvents(const char** why);

// The functions of SDL2's game controller API the gamepad service calls, looked up on their own:
// an SDL without them leaves the sound as it is.
struct SdlGamepadLibrary {
#define KW_SDL_GAMEPAD_FUNCTIONS(X)   \
  X(SDL_NumJoysticks)                 \
  X(SDL_IsGameController)             \
  X(SDL_GameControllerOpen)           \
  X(SDL_GameControllerClose)          \
  X(SDL_GameControllerGetJoystick)    \
  X(SDL_GameControllerFromInstanceID) \
  X(SDL_JoystickInstanceID)           \
  X(SDL_JoystickPath)                 \
  X(SDL_PollEvent)                    \
  X(SDL_JoystickAttachVirtualEx)      \
  X(SDL_JoystickDetachVirtual)        \
  X(SDL_JoystickSetVirtualButton)     \
  X(SDL_JoystickSetVirtualAxis)       \
  X(SDL_JoystickOpen)                 \
  X(SDL_JoystickClose)
#define KW_SDL_POINTER(name) decltype(&::name) name = nullptr;
  KW_SDL_GAMEPAD_FUNCTIONS(KW_SDL_POINTER)
#undef KW_SDL_POINTER
};

// The game controller functions of the libraries LoadSdlLibrary loads; null when those cannot be
// loaded or lack one.
const SdlGamepadLibrary* LoadSdlGamepadLibrary();

}  // namespace kw
