#pragma once

#include "platform/sdl/sdl_gamepad.h"

#include <Qt>

#include <optional>
#include <span>

class QKeyEvent;

namespace kw {

// What the comforts do on keys the game gives no meaning to, in one table: the zoom, the full
// screen, the backlog, skip and the title menu's keyboard all look their keys up here, and the
// player's guide (docs/playing.md) lists the same rows. A gamepad's buttons are rows of a table
// beside it, each standing for a comfort's key or a key of the game's own windows, so a key and
// its button change together.
enum class Comfort {
  kZoomIn,
  kZoomOut,
  kZoomAutomatic,
  kToggleFullScreen,
  kOpenBacklog,
  kSkip,
  kPeekOriginal,
  kBacklogLineUp,
  kBacklogLineDown,
  kBacklogPageUp,
  kBacklogPageDown,
  kBacklogTop,
  kBacklogBottom,
  kBacklogClose,
  kTitleNext,
  kTitleBack,
  kTitlePress,
  kProfileClose,
  kOpenMenu,
  kMenuNext,
  kMenuBack,
  kMenuPress,
  kMenuClose,
  kQuickSave,
  kQuickLoad,
  kStepBack,
  kBacklogGoBack,
  kSlotLeft,
  kSlotRight,
  kSlotUp,
  kSlotDown,
  kSlotChoose,
  kSlotDelete,
  kSlotClose,
  kSlotNext,
  kSlotPrevious,
  kSlotPageUp,
  kSlotPageDown,
  kLookUp,
  kLookUpNext,
  kLookUpBack,
  kLookUpClose,
};

// Where a key has its meaning.
enum class KeyPlace {
  kEveryWindow,  // any window of the game
  kGameWindow,
  kBacklog,
  kTitleMenu,
  kProfilePage,
  kComfortsMenu,
  kSlotPanel,
  kLookUp,  // while the look-up panel is open
  // Only a gamepad's buttons have meanings of their own in these: a window of controls (the title
  // menu, the chapter select, the name entry, a dialog, a box, the comforts menu), and an option
  // set within one.
  kControls,
  kOptionSet,
};

// How the modifiers held with a key are compared with a row's.
enum class Held {
  kShiftFree,  // Ctrl, Alt and Meta as the row says; Shift, which some layouts need, may be held
  kExactly,    // exactly the row's; a modifier key's own modifier is not counted
  kAny,        // whatever is held
};

struct ComfortKey {
  Comfort comfort;
  KeyPlace place;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Held held;
  // The player's guide's words for the place, the key and what it does.
  const char* place_words;
  const char* key_words;
  const char* does;
};

extern const std::span<const ComfortKey> kComfortKeys;

// What a gamepad's button does at a place: a comfort, as the comfort's first key does, or a key
// of the game's own windows. A row whose key is a modifier (skip's Ctrl) is held as long as the
// button; any other is pressed and let go at the button's press.
struct ComfortButton {
  KeyPlace place;
  PadButton button;
  std::optional<Comfort> comfort;
  // When no comfort: the key of the game's own windows the button stands for.
  Qt::Key key;
  // The player's guide's words for the place, the button and what it does.
  const char* place_words;
  const char* button_words;
  const char* does;
};

extern const std::span<const ComfortButton> kComfortButtons;

// A key with what is held with it, as a button sends it.
struct KeyStroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// The row of `button` at `place`, else the one for every window; null when it has none.
const ComfortButton* ButtonAt(KeyPlace place, PadButton button);
// The key that a button's row stands for: its comfort's first key, or its own.
KeyStroke KeyOf(const ComfortButton& row);
// Whether the key is a modifier, held rather than pressed once.
bool IsModifierKey(Qt::Key key);
// What a modifier key's press reports held besides the row's modifiers.
Qt::KeyboardModifiers OwnModifier(int key);

// The comfort of the first row for `place` that the key press matches, if any.
std::optional<Comfort> ComfortOf(KeyPlace place, const QKeyEvent& event);
// The key of `comfort`'s first row.
Qt::Key KeyOf(Comfort comfort);
// Whether the key press is one of `comfort`'s keys; a release, whether its key is.
bool IsKeyOf(Comfort comfort, const QKeyEvent& event);

}  // namespace kw
