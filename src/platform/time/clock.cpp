/*
 * Holds what does not depend on how time passes: the modal loop, and the timers' state, whose
 * changes are handed to the clock's virtual Timer hooks. A timer enters a process-wide list and
 * its clock when built and leaves both when destroyed, so the clock must outlive it.
 */
#include "platform/time/clock.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kw {

namespace {
// Every live timer, so that StopAllTimers reaches them all.
std::vector<Timer*>& LiveTimers() {
  static std::vector<Timer*> timers;
  return timers;
}
}  // namespace

void Clock::ShowModal(QWidget& window) {
  // Becomes null if a handler destroys the window, which ends the loop below.
  QPointer<QWidget> alive(&window);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  ++modal_depth_;
  while (alive && alive->isVisible()) WaitForEvents();
  --modal_depth_;
}

void Clock::StopAllTimers() {
  stopped_ = true;
  for (Timer* t : LiveTimers()) t->SetEnabled(false);
}

Timer::Timer(Clock& clock, std::function<void()> on_timer)
    : clock_(clock), on_timer_(std::move(on_timer)) {
  LiveTimers().push_back(this);
  clock_.TimerAdded(*this);
}

Timer::~Timer() {
  clock_.TimerRemoved(*this);
  std::erase(LiveTimers(), this);
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  clock_.TimerChanged(*this);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled && clock_.stopped_) return;
  // Enabling a timer that is already enabled does not restart its count.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  clock_.TimerChanged(*this);
}

int Timer::Remaining() const {
  return Running() ? std::max(0, clock_.TimerRemaining(*this)) : 0;
}

void Timer::StartAfter(int first_ms) {
  if (clock_.stopped_) return;
  // Set directly, since SetEnabled would first arm a whole interval.
  enabled_ = true;
  if (Running()) clock_.TimerStartedAfter(*this, std::max(0, first_ms));
}

void Timer::Fire() {
  if (Running() && on_timer_) on_timer_();
}

}  // namespace kw
