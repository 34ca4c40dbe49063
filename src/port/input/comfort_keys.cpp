/*
 * Two fixed tables say which key and which gamepad button does what at each place in the program,
 * and the functions after them search those tables. A key event goes through ComfortOf or IsKeyOf,
 * which compare it with the key rows by way of Matches. A gamepad button goes through ButtonAt to
 * find its row, then through KeyOf to become the key stroke of its comfort, taken from the key
 * table. Searches run from the top and stop at the first hit, so the order of the rows is part of
 * their meaning. Nothing here changes after start-up: the functions keep no state between calls.
 */
#include "port/input/comfort_keys.h"

#include <QKeyEvent>

namespace kw {

// The modifier that a modifier key's own press or release may or may not report, depending on
// the desktop.
Qt::KeyboardModifiers OwnModifier(int key) {
  // Takes an int because QKeyEvent::key() returns one. Matches removes the result from what an
  // event reports, so a press of Ctrl compares alike whether the desktop already counts Ctrl as
  // held or not.
  switch (key) {
    case Qt::Key_Control:
      return Qt::ControlModifier;
    case Qt::Key_Shift:
      return Qt::ShiftModifier;
    case Qt::Key_Alt:
      return Qt::AltModifier;
    case Qt::Key_Meta:
      return Qt::MetaModifier;
    // Every other key, letters and function keys among them, has no modifier of its own, so
    // Matches removes nothing for it and IsModifierKey answers false.
    default:
      return Qt::NoModifier;
  }
}

// Derived from OwnModifier so that the two cannot disagree: a key added to that switch counts as a
// modifier here as well. Key_Control gives ControlModifier and so true; Key_Return gives
// NoModifier and so false.
bool IsModifierKey(Qt::Key key) {
  return OwnModifier(key) != Qt::NoModifier;
}

namespace {

// Short names for the modifiers column of the key table. kShift stands only in rows marked
// Held::kExactly, since Held::kShiftFree takes Shift out of what is held before comparing, and a
// row asking for Shift there could not match.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Whether the event's key and modifiers fit one row. Neither the row's place nor the event's type
// is looked at: ComfortOf checks the place first, and IsKeyOf deals with releases itself.
bool Matches(const ComfortKey& row, const QKeyEvent& event) {
  if (event.key() != row.key) return false;
  // Keeps just the four modifiers the rows speak of, then drops the key's own. Qt also reports
  // such things as KeypadModifier, and without the mask Enter on the keypad would not equal a row
  // that asks for no modifiers. For a press of Ctrl that reports Ctrl, held becomes empty and the
  // skip row fits; with Shift down as well, held is Shift and it does not.
  const Qt::KeyboardModifiers held =
      event.modifiers() &
      (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier) &
      ~OwnModifier(event.key());
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when Held gains a value.
  switch (row.held) {
    case Held::kShiftFree:
      // Shift is taken out of the held side only. Where plus is typed with Shift, Ctrl + Shift +
      // plus leaves Ctrl, which equals the zoom row's kCtrl; Ctrl + Alt + plus leaves Ctrl and
      // Alt, which does not.
      return (held & ~Qt::ShiftModifier) == row.modifiers;
    case Held::kExactly:
      // Here Shift counts: Shift + Tab fits the row with kShift, while Ctrl + Shift + Tab does
      // not. It is also what makes skip and the peek work only when their key is held alone.
      return held == row.modifiers;
    case Held::kAny:
      // The row's modifiers are not read at all, so Ctrl + Escape closes the backlog just as
      // Escape does.
      return true;
  }
  // Reached only if held has a value outside the enumerators; such a row matches nothing.
  return false;
}

// The first row that matches wins: Shift + Tab comes before Tab.
const ComfortKey kRows[] = {
    {Comfort::kZoomIn, KeyPlace::kEveryWindow, Qt::Key_Plus, kCtrl, Held::kShiftFree,
     "every window", "Ctrl + plus", "zoom in a step"},
    {Comfort::kZoomIn, KeyPlace::kEveryWindow, Qt::Key_Equal, kCtrl, Held::kShiftFree,
     "every window", "Ctrl + =", "zoom in a step"},
    {Comfort::kZoomOut, KeyPlace::kEveryWindow, Qt::Key_Minus, kCtrl, Held::kShiftFree,
     "every window", "Ctrl + minus", "zoom out a step"},
    {Comfort::kZoomAutomatic, KeyPlace::kEveryWindow, Qt::Key_0, kCtrl, Held::kShiftFree,
     "every window", "Ctrl + 0", "the zoom that fits the screen"},
    {Comfort::kToggleFullScreen, KeyPlace::kEveryWindow, Qt::Key_F11, kNone, Held::kShiftFree,
     "every window", "F11", "full screen on or off"},
    {Comfort::kOpenBacklog, KeyPlace::kGameWindow, Qt::Key_PageUp, kNone, Held::kAny, "game window",
     "Page Up", "the backlog"},
    {Comfort::kSkip, KeyPlace::kGameWindow, Qt::Key_Control, kNone, Held::kExactly, "game window",
     "Ctrl held alone", "skip"},
    {Comfort::kPeekOriginal, KeyPlace::kGameWindow, Qt::Key_Shift, kNone, Held::kExactly,
     "game window", "Shift held alone", "while a translation plays, the message as written"},
    {Comfort::kOpenMenu, KeyPlace::kGameWindow, Qt::Key_Escape, kNone, Held::kShiftFree,
     "game window", "Escape", "the comforts menu: zoom, full screen, the text feed, the keys"},
    {Comfort::kLookUp, KeyPlace::kGameWindow, Qt::Key_L, kNone, Held::kShiftFree, "game window",
     "L", "look up the waiting message's words, from the first"},
    {Comfort::kLookUpNext, KeyPlace::kLookUp, Qt::Key_Right, kNone, Held::kShiftFree,
     "look-up panel", "Right", "the next word"},
    {Comfort::kLookUpBack, KeyPlace::kLookUp, Qt::Key_Left, kNone, Held::kShiftFree,
     "look-up panel", "Left", "the word before"},
    {Comfort::kLookUpClose, KeyPlace::kLookUp, Qt::Key_Escape, kNone, Held::kAny, "look-up panel",
     "Escape", "close it"},
    {Comfort::kBacklogClose, KeyPlace::kBacklog, Qt::Key_Escape, kNone, Held::kAny, "backlog",
     "Escape", "back to the game"},
    {Comfort::kLookUp, KeyPlace::kBacklog, Qt::Key_L, kNone, Held::kShiftFree, "backlog", "L",
     "look up the words of the line at the caret, from the first"},
    {Comfort::kBacklogLineUp, KeyPlace::kBacklog, Qt::Key_Up, kNone, Held::kAny, "backlog", "Up",
     "a line up"},
    {Comfort::kBacklogLineDown, KeyPlace::kBacklog, Qt::Key_Down, kNone, Held::kAny, "backlog",
     "Down", "a line down"},
    {Comfort::kBacklogPageUp, KeyPlace::kBacklog, Qt::Key_PageUp, kNone, Held::kAny, "backlog",
     "Page Up", "a page up"},
    {Comfort::kBacklogPageDown, KeyPlace::kBacklog, Qt::Key_PageDown, kNone, Held::kAny, "backlog",
     "Page Down", "a page down; at the end, back to the game"},
    {Comfort::kBacklogTop, KeyPlace::kBacklog, Qt::Key_Home, kNone, Held::kAny, "backlog", "Home",
     "the first message"},
    {Comfort::kBacklogBottom, KeyPlace::kBacklog, Qt::Key_End, kNone, Held::kAny, "backlog", "End",
     "the newest message"},
    {Comfort::kTitleBack, KeyPlace::kTitleMenu, Qt::Key_Tab, kShift, Held::kExactly, "title menu",
     "Shift + Tab", "the mark to the button before"},
    {Comfort::kTitleNext, KeyPlace::kTitleMenu, Qt::Key_Tab, kNone, Held::kShiftFree, "title menu",
     "Tab", "the mark to the next button"},
    {Comfort::kTitleNext, KeyPlace::kTitleMenu, Qt::Key_Right, kNone, Held::kShiftFree,
     "title menu", "Right", "the mark to the next button"},
    {Comfort::kTitleNext, KeyPlace::kTitleMenu, Qt::Key_Down, kNone, Held::kShiftFree, "title menu",
     "Down", "the mark to the next button"},
    {Comfort::kTitleBack, KeyPlace::kTitleMenu, Qt::Key_Backtab, kNone, Held::kShiftFree,
     "title menu", "Backtab", "the mark to the button before"},
    {Comfort::kTitleBack, KeyPlace::kTitleMenu, Qt::Key_Left, kNone, Held::kShiftFree, "title menu",
     "Left", "the mark to the button before"},
    {Comfort::kTitleBack, KeyPlace::kTitleMenu, Qt::Key_Up, kNone, Held::kShiftFree, "title menu",
     "Up", "the mark to the button before"},
    {Comfort::kTitlePress, KeyPlace::kTitleMenu, Qt::Key_Return, kNone, Held::kShiftFree,
     "title menu", "Enter", "press the marked button"},
    {Comfort::kTitlePress, KeyPlace::kTitleMenu, Qt::Key_Enter, kNone, Held::kShiftFree,
     "title menu", "Enter on the keypad", "press the marked button"},
    {Comfort::kTitlePress, KeyPlace::kTitleMenu, Qt::Key_Space, kNone, Held::kShiftFree,
     "title menu", "Space", "press the marked button"},
    {Comfort::kProfileClose, KeyPlace::kProfilePage, Qt::Key_Escape, kNone, Held::kAny,
     "profile page", "Escape", "close it"},
    {Comfort::kProfileClose, KeyPlace::kProfilePage, Qt::Key_Return, kNone, Held::kAny,
     "profile page", "Enter", "close it"},
    {Comfort::kProfileClose, KeyPlace::kProfilePage, Qt::Key_Enter, kNone, Held::kAny,
     "profile page", "Enter on the keypad", "close it"},
    {Comfort::kMenuClose, KeyPlace::kComfortsMenu, Qt::Key_Escape, kNone, Held::kAny,
     "comforts menu", "Escape", "back to the game, or from the list of keys to the menu"},
    {Comfort::kMenuBack, KeyPlace::kComfortsMenu, Qt::Key_Tab, kShift, Held::kExactly,
     "comforts menu", "Shift + Tab", "the control before"},
    {Comfort::kMenuNext, KeyPlace::kComfortsMenu, Qt::Key_Tab, kNone, Held::kShiftFree,
     "comforts menu", "Tab", "the next control"},
    {Comfort::kMenuNext, KeyPlace::kComfortsMenu, Qt::Key_Down, kNone, Held::kShiftFree,
     "comforts menu", "Down", "the next control"},
    {Comfort::kMenuNext, KeyPlace::kComfortsMenu, Qt::Key_Right, kNone, Held::kShiftFree,
     "comforts menu", "Right", "the next control"},
    {Comfort::kMenuBack, KeyPlace::kComfortsMenu, Qt::Key_Backtab, kNone, Held::kShiftFree,
     "comforts menu", "Backtab", "the control before"},
    {Comfort::kMenuBack, KeyPlace::kComfortsMenu, Qt::Key_Up, kNone, Held::kShiftFree,
     "comforts menu", "Up", "the control before"},
    {Comfort::kMenuBack, KeyPlace::kComfortsMenu, Qt::Key_Left, kNone, Held::kShiftFree,
     "comforts menu", "Left", "the control before"},
    {Comfort::kMenuPress, KeyPlace::kComfortsMenu, Qt::Key_Return, kNone, Held::kShiftFree,
     "comforts menu", "Enter", "press the control"},
    {Comfort::kMenuPress, KeyPlace::kComfortsMenu, Qt::Key_Enter, kNone, Held::kShiftFree,
     "comforts menu", "Enter on the keypad", "press the control"},
    {Comfort::kMenuPress, KeyPlace::kComfortsMenu, Qt::Key_Space, kNone, Held::kShiftFree,
     "comforts menu", "Space", "press the control"},
    {Comfort::kQuickSave, KeyPlace::kGameWindow, Qt::Key_F5, kNone, Held::kShiftFree, "game window",
     "F5", "save the waiting message to the quick slot"},
    {Comfort::kQuickLoad, KeyPlace::kGameWindow, Qt::Key_F9, kNone, Held::kShiftFree, "game window",
     "F9", "load the quick slot"},
    {Comfort::kStepBack, KeyPlace::kGameWindow, Qt::Key_Backspace, kNone, Held::kShiftFree,
     "game window", "Backspace", "back to the message before"},
    {Comfort::kBacklogGoBack, KeyPlace::kBacklog, Qt::Key_Return, kNone, Held::kAny, "backlog",
     "Enter", "go back to the message at the caret, once asked"},
    {Comfort::kBacklogGoBack, KeyPlace::kBacklog, Qt::Key_Enter, kNone, Held::kAny, "backlog",
     "Enter on the keypad", "go back to the message at the caret, once asked"},
    {Comfort::kQuickLoad, KeyPlace::kTitleMenu, Qt::Key_F9, kNone, Held::kShiftFree, "title menu",
     "F9", "load the quick slot in the game window"},
    {Comfort::kSlotPrevious, KeyPlace::kSlotPanel, Qt::Key_Tab, kShift, Held::kExactly,
     "slot panel", "Shift + Tab", "the slot or button before"},
    {Comfort::kSlotNext, KeyPlace::kSlotPanel, Qt::Key_Tab, kNone, Held::kShiftFree, "slot panel",
     "Tab", "the next slot or button"},
    {Comfort::kSlotPrevious, KeyPlace::kSlotPanel, Qt::Key_Backtab, kNone, Held::kShiftFree,
     "slot panel", "Backtab", "the slot or button before"},
    {Comfort::kSlotClose, KeyPlace::kSlotPanel, Qt::Key_Escape, kNone, Held::kAny, "slot panel",
     "Escape", "back to the game"},
    {Comfort::kSlotLeft, KeyPlace::kSlotPanel, Qt::Key_Left, kNone, Held::kShiftFree, "slot panel",
     "Left", "the slot to the left"},
    {Comfort::kSlotRight, KeyPlace::kSlotPanel, Qt::Key_Right, kNone, Held::kShiftFree,
     "slot panel", "Right", "the slot to the right"},
    {Comfort::kSlotUp, KeyPlace::kSlotPanel, Qt::Key_Up, kNone, Held::kShiftFree, "slot panel",
     "Up", "the slot above"},
    {Comfort::kSlotDown, KeyPlace::kSlotPanel, Qt::Key_Down, kNone, Held::kShiftFree, "slot panel",
     "Down", "the slot below"},
    {Comfort::kSlotChoose, KeyPlace::kSlotPanel, Qt::Key_Return, kNone, Held::kShiftFree,
     "slot panel", "Enter", "save to or load the slot"},
    {Comfort::kSlotChoose, KeyPlace::kSlotPanel, Qt::Key_Enter, kNone, Held::kShiftFree,
     "slot panel", "Enter on the keypad", "save to or load the slot"},
    {Comfort::kSlotChoose, KeyPlace::kSlotPanel, Qt::Key_Space, kNone, Held::kShiftFree,
     "slot panel", "Space", "save to or load the slot"},
    {Comfort::kSlotDelete, KeyPlace::kSlotPanel, Qt::Key_Delete, kNone, Held::kShiftFree,
     "slot panel", "Delete", "delete the slot, once asked"},
    {Comfort::kSlotDelete, KeyPlace::kSlotPanel, Qt::Key_X, kNone, Held::kShiftFree, "slot panel",
     "X", "delete the slot, once asked"},
    {Comfort::kSlotPageUp, KeyPlace::kSlotPanel, Qt::Key_PageUp, kNone, Held::kShiftFree,
     "slot panel", "Page Up", "the page before"},
    {Comfort::kSlotPageDown, KeyPlace::kSlotPanel, Qt::Key_PageDown, kNone, Held::kShiftFree,
     "slot panel", "Page Down", "the next page"},
};

// Fills the key column of a button row that names a comfort. KeyOf then takes the key from the
// comfort's first row in the key table, so a changed key needs no second change below. Rows with
// std::nullopt for the comfort must give a real key instead.
constexpr Qt::Key kByComfort = Qt::Key_unknown;

// The first row of a place and button wins; a button without a row at its place has the row for
// every window, if any.
const ComfortButton kButtonRows[] = {
    {KeyPlace::kEveryWindow, PadButton::kBack, Comfort::kToggleFullScreen, kByComfort,
     "every window", "Back", "full screen on or off"},
    {KeyPlace::kGameWindow, PadButton::kA, std::nullopt, Qt::Key_Return, "game window", "A",
     "the next message"},
    {KeyPlace::kGameWindow, PadButton::kLeftShoulder, Comfort::kOpenBacklog, kByComfort,
     "game window", "LB", "the backlog"},
    {KeyPlace::kGameWindow, PadButton::kUp, Comfort::kOpenBacklog, kByComfort, "game window", "Up",
     "the backlog"},
    {KeyPlace::kGameWindow, PadButton::kRightShoulder, Comfort::kSkip, kByComfort, "game window",
     "RB held", "skip"},
    {KeyPlace::kGameWindow, PadButton::kStart, Comfort::kOpenMenu, kByComfort, "game window",
     "Start", "the comforts menu"},
    {KeyPlace::kGameWindow, PadButton::kX, Comfort::kLookUp, kByComfort, "game window", "X",
     "look up the waiting message's words, from the first"},
    {KeyPlace::kGameWindow, PadButton::kLeft, Comfort::kLookUpBack, kByComfort, "game window",
     "Left", "in the look-up, the word before"},
    {KeyPlace::kGameWindow, PadButton::kRight, Comfort::kLookUpNext, kByComfort, "game window",
     "Right", "in the look-up, the next word"},
    {KeyPlace::kLookUp, PadButton::kB, Comfort::kLookUpClose, kByComfort, "look-up panel", "B",
     "close it"},
    {KeyPlace::kBacklog, PadButton::kUp, Comfort::kBacklogLineUp, kByComfort, "backlog", "Up",
     "a line up"},
    {KeyPlace::kBacklog, PadButton::kLeftShoulder, Comfort::kBacklogLineUp, kByComfort, "backlog",
     "LB", "a line up"},
    {KeyPlace::kBacklog, PadButton::kDown, Comfort::kBacklogPageDown, kByComfort, "backlog", "Down",
     "a page down; at the end, back to the game"},
    {KeyPlace::kBacklog, PadButton::kA, Comfort::kBacklogGoBack, kByComfort, "backlog", "A",
     "go back to the message at the caret, once asked"},
    {KeyPlace::kBacklog, PadButton::kB, Comfort::kBacklogClose, kByComfort, "backlog", "B",
     "back to the game"},
    {KeyPlace::kBacklog, PadButton::kX, Comfort::kLookUp, kByComfort, "backlog", "X",
     "look up the words of the line at the caret, from the first"},
    {KeyPlace::kBacklog, PadButton::kLeft, Comfort::kLookUpBack, kByComfort, "backlog", "Left",
     "in the look-up, the word before"},
    {KeyPlace::kBacklog, PadButton::kRight, Comfort::kLookUpNext, kByComfort, "backlog", "Right",
     "in the look-up, the next word"},
    {KeyPlace::kSlotPanel, PadButton::kLeft, Comfort::kSlotLeft, kByComfort, "slot panel", "Left",
     "the slot to the left"},
    {KeyPlace::kSlotPanel, PadButton::kRight, Comfort::kSlotRight, kByComfort, "slot panel",
     "Right", "the slot to the right"},
    {KeyPlace::kSlotPanel, PadButton::kUp, Comfort::kSlotUp, kByComfort, "slot panel", "Up",
     "the slot above"},
    {KeyPlace::kSlotPanel, PadButton::kDown, Comfort::kSlotDown, kByComfort, "slot panel", "Down",
     "the slot below"},
    {KeyPlace::kSlotPanel, PadButton::kA, Comfort::kSlotChoose, kByComfort, "slot panel", "A",
     "save to or load the slot"},
    {KeyPlace::kSlotPanel, PadButton::kX, Comfort::kSlotDelete, kByComfort, "slot panel", "X",
     "delete the slot, once asked"},
    {KeyPlace::kSlotPanel, PadButton::kLeftShoulder, Comfort::kSlotPageUp, kByComfort, "slot panel",
     "LB", "the page before"},
    {KeyPlace::kSlotPanel, PadButton::kRightShoulder, Comfort::kSlotPageDown, kByComfort,
     "slot panel", "RB", "the next page"},
    {KeyPlace::kSlotPanel, PadButton::kB, Comfort::kSlotClose, kByComfort, "slot panel", "B",
     "back to the game"},
    {KeyPlace::kSlotPanel, PadButton::kStart, Comfort::kSlotClose, kByComfort, "slot panel",
     "Start", "back to the game"},
    {KeyPlace::kComfortsMenu, PadButton::kStart, Comfort::kMenuClose, kByComfort, "comforts menu",
     "Start", "back to the game"},
    {KeyPlace::kOptionSet, PadButton::kLeft, std::nullopt, Qt::Key_Left, "option set", "Left",
     "the choice before"},
    {KeyPlace::kOptionSet, PadButton::kRight, std::nullopt, Qt::Key_Right, "option set", "Right",
     "the next choice"},
    {KeyPlace::kControls, PadButton::kUp, std::nullopt, Qt::Key_Backtab, "window of controls", "Up",
     "the control before"},
    {KeyPlace::kControls, PadButton::kLeft, std::nullopt, Qt::Key_Backtab, "window of controls",
     "Left", "the control before"},
    {KeyPlace::kControls, PadButton::kDown, std::nullopt, Qt::Key_Tab, "window of controls", "Down",
     "the next control"},
    {KeyPlace::kControls, PadButton::kRight, std::nullopt, Qt::Key_Tab, "window of controls",
     "Right", "the next control"},
    {KeyPlace::kControls, PadButton::kA, std::nullopt, Qt::Key_Return, "window of controls", "A",
     "press the control"},
    {KeyPlace::kControls, PadButton::kB, std::nullopt, Qt::Key_Escape, "window of controls", "B",
     "back, or a question's default answer"},
};

}  // namespace

// A const at namespace scope is normally private to its source file; the extern declaration in the
// header is what lets other files link to this one. The span takes its length from the array, so a
// new row needs no count changed, and it refers to the array without copying it.
const std::span<const ComfortKey> kComfortKeys(kRows);
const std::span<const ComfortButton> kComfortButtons(kButtonRows);

// Asks about one place only and, unlike ButtonAt, does not go on to the rows for every window: F11
// asked for at kGameWindow gives nullopt, and the caller has to ask with kEveryWindow too. The
// same key may differ by place, as Escape is kOpenMenu in the game window and kBacklogClose in the
// backlog. The event's type is not checked, so a release that fits a row gives its comfort as
// well.
std::optional<Comfort> ComfortOf(KeyPlace place, const QKeyEvent& event) {
  // For Shift + Tab at the title menu the kShift row is met first and gives kTitleBack. Were the
  // plain Tab row above it, that row would also fit, as it lets Shift be held, and the mark would
  // move forwards.
  for (const ComfortKey& row : kComfortKeys)
    if (row.place == place && Matches(row, event)) return row.comfort;
  return std::nullopt;
}

// The pointer leads into the static table, so it stays valid for the whole run and the caller must
// not delete it.
const ComfortButton* ButtonAt(KeyPlace place, PadButton button) {
  // The whole table is searched for the place before it is searched for every window, so a place's
  // own row wins wherever it stands. Back at kGameWindow has no row of its own and finds the full
  // screen row in the second round. Other places are not joined: A at kLookUp gives null although
  // kGameWindow has a row for A.
  for (const KeyPlace at : {place, KeyPlace::kEveryWindow})
    for (const ComfortButton& row : kComfortButtons)
      if (row.place == at && row.button == button) return &row;
  return nullptr;
}

// Turns a button's row into the stroke to send. RB in the game window names kSkip, whose first key
// row is Ctrl, so the result is Key_Control; A there names no comfort and gives its own
// Key_Return.
KeyStroke KeyOf(const ComfortButton& row) {
  if (row.comfort) {
    // The comfort's place is not compared, so the topmost row decides what the button sends. X in
    // the slot panel sends Delete, because the Delete row of kSlotDelete stands above its X row;
    // swapping them would change the button too. The row's modifiers go along, so that the stroke
    // fits the row it came from.
    for (const ComfortKey& key : kComfortKeys)
      if (key.comfort == *row.comfort) return {key.key, key.modifiers};
  }
  // Used by rows without a comfort. A comfort with no key row would also end here and give
  // kByComfort, which is Key_unknown.
  return {row.key, Qt::NoModifier};
}

// Gives the key alone, without the modifiers its row asks for: kZoomIn gives Key_Plus and says
// nothing of Ctrl. Code that needs both has them in the KeyStroke of the other overload.
Qt::Key KeyOf(Comfort comfort) {
  for (const ComfortKey& row : kComfortKeys)
    if (row.comfort == comfort) return row.key;
  // A comfort added to the enum without a row in the key table ends here, so callers can tell it
  // from a real key.
  return Qt::Key_unknown;
}

// Unlike ComfortOf this takes no place, so the caller must already know that the comfort applies
// where the event arrived.
bool IsKeyOf(Comfort comfort, const QKeyEvent& event) {
  // A release ends what the press began, whatever is held by then.
  const bool release = event.type() == QEvent::KeyRelease;
  // Goes through all rows of the comfort, not just its first: Ctrl + = counts for kZoomIn as Ctrl
  // + plus does. A release compares the key alone, so letting go of Ctrl while Shift is down still
  // ends skip, though a press of Ctrl with Shift down would not begin it. For the same reason a
  // release of Tab counts for both kTitleNext and kTitleBack.
  for (const ComfortKey& row : kComfortKeys)
    if (row.comfort == comfort && (release ? event.key() == row.key : Matches(row, event)))
      return true;
  return false;
}

}  // namespace kw
