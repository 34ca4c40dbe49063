#pragma once

#include <Qt>

#include <vector>

namespace kw::test {

// A key pressed in the game window while a message waits, and whether it goes on to the next.
struct GameKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool advances;
};

// Return, Enter and Space go on whatever modifier is held with them; no other key does.
inline const std::vector<GameKey> kGameKeys = {
    {Qt::Key_Return, Qt::NoModifier, true},     {Qt::Key_Enter, Qt::KeypadModifier, true},
    {Qt::Key_Space, Qt::NoModifier, true},      {Qt::Key_Return, Qt::ShiftModifier, true},
    {Qt::Key_Space, Qt::ControlModifier, true}, {Qt::Key_Return, Qt::ControlModifier, true},
    {Qt::Key_A, Qt::NoModifier, false},         {Qt::Key_Escape, Qt::NoModifier, false},
    {Qt::Key_Down, Qt::NoModifier, false},      {Qt::Key_PageDown, Qt::NoModifier, false},
};

}  // namespace kw::test
