#include "port/reading/skip.h"

#include "port/input/comfort_keys.h"
#include "scenario/form1.h"

#include <QKeyEvent>

namespace kw {

Skip::Skip(Form1& window, Clock& clock) : window_(window), beat_(clock, [this] { Step(); }) {
  beat_.SetInterval(kBeatMs);
}

void Skip::KeyPressed(const QKeyEvent& event) {
  if (!IsKeyOf(Comfort::kSkip, event)) {
    Stop();
    return;
  }
  if (beat_.Enabled() || event.isAutoRepeat() || window_.Unloaded()) return;
  beat_.StartAfter(kStartMs);
}

void Skip::KeyReleased(const QKeyEvent& event) {
  if (IsKeyOf(Comfort::kSkip, event)) Stop();
}

void Skip::FocusMoved(const QWidget* now, bool window_own) {
  if (now != &window_ && !window_own) Stop();
}

void Skip::Stop() {
  beat_.SetEnabled(false);
  if (!skipping_) return;
  skipping_ = false;
  if (stopped_) stopped_();
}

void Skip::Step() {
  if (window_.Unloaded()) {
    Stop();
    return;
  }
  skipping_ = true;
  // Only between readings: never inside a message being typed or a line being run.
  if (window_.AdvanceDepth() > 0) return;
  if (!window_.lbl_Next->isHidden()) {
    window_.lbl_Next_Click();
  } else if (window_.tm_Wait.Enabled()) {
    window_.tm_Wait_Timer();
  }
}

}  // namespace kw
