#pragma once

#include "platform/time/clock.h"

#include <functional>
#include <map>
#include <vector>

namespace kw {

// A clock for tests: time moves only when the program sleeps or when the modal loop has nothing
// left to do and jumps to the next timer or scripted action. Qt's own events (paints, posted
// events) are still handled by Qt.
class VirtualClock final : public Clock {
 public:
  VirtualClock() = default;
  ~VirtualClock() override = default;

  qint64 Now() const override { return now_; }
  void Sleep(int ms) override;
  void DoEvents() override;

  // Runs `action` once the virtual time reaches `at_ms` (at the next event processing then).
  void At(qint64 at_ms, std::function<void()> action);
  // Runs `action` `after_ms` from now.
  void After(qint64 after_ms, std::function<void()> action) {
    At(now_ + after_ms, std::move(action));
  }

  // The scripted player: called whenever a modal loop finds nothing pending. It acts (a key, a
  // click) and returns true, or returns false to let time run on to the next timer.
  void SetIdleHook(std::function<bool()> hook) { idle_hook_ = std::move(hook); }

  // Lets time run until `ms` has passed, handling timers on the way (outside any modal loop).
  void Advance(qint64 ms);

  // Total virtual milliseconds spent in Sleep.
  qint64 SleptMs() const { return slept_; }
  // Number of DoEvents calls.
  qint64 EventRounds() const { return rounds_; }

  // Called when a modal loop waits and nothing can ever happen again; the default aborts.
  void SetStallHandler(std::function<void()> on_stall) { on_stall_ = std::move(on_stall); }

 protected:
  void WaitForEvents() override;
  void TimerChanged(Timer& timer) override;
  void TimerAdded(Timer& timer) override;
  void TimerRemoved(Timer& timer) override;
  int TimerRemaining(const Timer& timer) const override;
  void TimerStartedAfter(Timer& timer, int first_ms) override;

 private:
  // Fires timers and actions whose time has come, earliest first.
  void FireDue();
  // The earliest time anything is due, or -1.
  qint64 NextDue() const;

  struct Action {
    qint64 at;
    quint64 serial;
    std::function<void()> run;
  };

  qint64 now_ = 0;
  qint64 slept_ = 0;
  qint64 rounds_ = 0;
  quint64 next_serial_ = 1;
  std::vector<Timer*> timers_;
  std::vector<Action> actions_;
  std::function<bool()> idle_hook_;
  std::function<void()> on_stall_;
};

}  // namespace kw
