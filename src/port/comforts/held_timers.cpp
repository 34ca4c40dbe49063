/*
 * Stops the enabled timers of the window when built, noting what each had left, and restarts them
 * with that when destroyed, unless the window has unloaded.
 */
#include "port/comforts/held_timers.h"

#include "platform/time/clock.h"
#include "scenario/form1.h"

namespace kw {

HeldTimers::HeldTimers(Form1& window) : window_(window) {
  for (Timer* timer : window_.Timers()) {
    if (!timer->Enabled()) continue;
    held_.emplace_back(timer, timer->Remaining());
    timer->SetEnabled(false);
  }
}

HeldTimers::~HeldTimers() {
  if (window_.Unloaded()) return;
  for (auto [timer, left] : held_) timer->StartAfter(left);
}

}  // namespace kw
