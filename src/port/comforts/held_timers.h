#pragma once

#include <utility>
#include <vector>

namespace kw {

class Form1;
class Timer;

// The chapter waits while a panel of the comforts is open over its window: every armed timer of
// the window is stopped with the time it has left, and goes on with it when the panel closes,
// unless the window closed meanwhile.
class HeldTimers {
 public:
  explicit HeldTimers(Form1& window);
  ~HeldTimers();
  HeldTimers(const HeldTimers&) = delete;
  HeldTimers& operator=(const HeldTimers&) = delete;

 private:
  Form1& window_;
  std::vector<std::pair<Timer*, int>> held_;
};

}  // namespace kw
