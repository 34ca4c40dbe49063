#pragma once

#include "port/comforts/comforts.h"
#include "port/display_fixture.h"

#include <deque>
#include <functional>

namespace kw::test {

// The game window with the comforts and the display, as the program plays it. The comforts menu
// is modal, so what the player does while it is open runs as steps, one whenever the loop has
// nothing else to do. The display is made when the fixture says: a test may store its zoom first.
class ComfortsDisplayTest : public DisplayTest {
 protected:
  ComfortsDisplayTest() : comforts(game) {
    game.port = &comforts;
    clock.SetIdleHook([this] {
      if (steps.empty()) return false;
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
      return true;
    });
  }
  ~ComfortsDisplayTest() override { clock.SetIdleHook({}); }

  void Then(std::function<void()> step) { steps.push_back(std::move(step)); }

  Comforts comforts;
  std::deque<std::function<void()>> steps;
};

}  // namespace kw::test
