#pragma once

#include <QString>

#include <functional>

namespace kw {
class Form1;
}

namespace kw::test {

// A player at the keyboard and the mouse, for a clock's idle hook: whenever the game waits for
// them, they type `name` into the name entry and click OK, click OK in the display settings,
// press Enter on every ▼ and close the game window at the end panel, all by input events.
struct ScriptedPlayer {
  QString name;
  // Told of each waiting message before Enter is pressed on it, and of the end panel before the
  // window is closed.
  std::function<void(Form1&)> at_message;
  std::function<void(Form1&)> at_end;

  // One step; false when there is nothing to do (a pause, the next chapter's timer).
  bool Act() const;
};

}  // namespace kw::test
