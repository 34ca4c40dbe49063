#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

namespace kw {

class Timer;

// All the game's time goes through one clock: the window timers, the blocking pauses of the
// typewriter and the speed preview, the processing of pending events and the modal loop. The game
// runs on RealClock; tests run on VirtualClock, where a 32-second pause costs no real time.
class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since the clock started.
  virtual qint64 Now() const = 0;
  // Blocks the event thread: nothing is handled meanwhile.
  virtual void Sleep(int ms) = 0;
  // Handles the events that are pending now, including timers that are due, and returns.
  virtual void DoEvents() = 0;

  // Shows `window` modal and runs a nested event loop until it is hidden or destroyed. The other
  // windows' timers keep firing under it. The same loop serves both clocks.
  void ShowModal(QWidget& window);
  // How many modal loops are running.
  int ModalDepth() const { return modal_depth_; }

  // Stops every timer for good: used on the way out after a fatal error.
  void StopAllTimers();

 protected:
  friend class Timer;
  // Blocks until at least one event has been handled (or, on the virtual clock, until the next
  // timer is due).
  virtual void WaitForEvents() = 0;
  // Called by a Timer whenever its interval or enabled state changes.
  virtual void TimerChanged(Timer& timer) = 0;
  virtual void TimerAdded(Timer& timer) = 0;
  virtual void TimerRemoved(Timer& timer) = 0;
  // Milliseconds until a running timer fires next.
  virtual int TimerRemaining(const Timer& timer) const = 0;
  // Counts a timer's next firing `first_ms` from now instead of a whole interval.
  virtual void TimerStartedAfter(Timer& timer, int first_ms) = 0;

  bool stopped_ = false;

 private:
  int modal_depth_ = 0;
};

// A window timer: fires every Interval milliseconds while Enabled. An interval of 0 or less never
// fires. The game's handlers disable their own timer first, so each arming fires once.
class Timer {
 public:
  Timer(Clock& clock, std::function<void()> on_timer);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Whether the timer would fire: enabled with a positive interval.
  bool Running() const { return enabled_ && interval_ > 0; }

  // Milliseconds until the timer fires next, while it runs; 0 when it does not.
  int Remaining() const;
  // Enables the timer so that it first fires `first_ms` from now and then every Interval, as a
  // timer that was stopped with that much time left goes on.
  void StartAfter(int first_ms);

  // Called by the clock when the interval has elapsed.
  void Fire();

  // Clock-private bookkeeping: when the virtual clock expects the next firing.
  qint64 due = 0;
  quint64 serial = 0;

 private:
  Clock& clock_;
  std::function<void()> on_timer_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace kw
