#pragma once

#include <Qt>

#include <array>
#include <optional>

class QKeyEvent;

namespace kw {

// What the comforts do on keys the game gives no meaning to, in one table: the zoom, the full
// screen, the backlog, skip and the title menu's keyboard all look their keys up here, and the
// README lists the same rows.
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
  // The README's words for the place, the key and what it does.
  const char* place_words;
  const char* key_words;
  const char* does;
};

extern const std::array<ComfortKey, 61> kComfortKeys;

// The comfort of the first row for `place` that the key press matches, if any.
std::optional<Comfort> ComfortOf(KeyPlace place, const QKeyEvent& event);
// Whether the key press is one of `comfort`'s keys; a release, whether its key is.
bool IsKeyOf(Comfort comfort, const QKeyEvent& event);

}  // namespace kw
