#pragma once

#include <QString>

namespace kw {

// The comforts' keys as the comforts menu lists them, in the game's own language: grouped by
// where they work, each key with what it does (the table of src/port/input/comfort_keys.cpp), and
// the wheel beside them.
QString KeysListText();

}  // namespace kw
