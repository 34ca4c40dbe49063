/*
 * Simulates time as a counter and runs timers and scripted actions in order of their due time.
 * Sleep only moves the counter; DoEvents, Advance and WaitForEvents let FireDue run what has come
 * due. Timers and actions draw serials from one counter, which settles ties: the one armed first
 * goes first.
 */
#include "platform/time/virtual_clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kw {

void VirtualClock::Sleep(int ms) {
  if (ms <= 0) return;
  now_ += ms;
  slept_ += ms;
}

void VirtualClock::DoEvents() {
  ++rounds_;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  FireDue();
}

void VirtualClock::At(qint64 at_ms, std::function<void()> action) {
  actions_.push_back({at_ms, next_serial_++, std::move(action)});
}

// Steps from one due time to the next, so handlers run at their own time and what they arm within
// the span fires too. From 0, Advance(100) with a 30 ms timer stops at 30, 60 and 90, then ends at
// 100.
void VirtualClock::Advance(qint64 ms) {
  const qint64 end = now_ + ms;
  for (;;) {
    DoEvents();
    const qint64 next = NextDue();
    if (next < 0 || next > end) break;
    now_ = std::max(now_, next);
  }
  now_ = std::max(now_, end);
  DoEvents();
}

void VirtualClock::WaitForEvents() {
  DoEvents();
  // When the hook has acted, time stays put and the modal loop first checks whether its window is
  // still visible.
  if (idle_hook_ && idle_hook_()) return;
  const qint64 next = NextDue();
  if (next >= 0) {
    now_ = std::max(now_, next);
    FireDue();
    return;
  }
  if (on_stall_) {
    on_stall_();
    return;
  }
  std::fputs("virtual clock: a modal loop waits but nothing can happen any more\n", stderr);
  std::abort();
}

qint64 VirtualClock::NextDue() const {
  qint64 next = -1;
  for (const Timer* t : timers_)
    if (t->Running() && (next < 0 || t->due < next)) next = t->due;
  for (const Action& a : actions_)
    if (next < 0 || a.at < next) next = a.at;
  return next;
}

void VirtualClock::FireDue() {
  // Looks through both lists afresh after each firing, since a handler may add, stop or remove
  // entries.
  for (;;) {
    Timer* timer = nullptr;
    for (Timer* t : timers_) {
      if (!t->Running() || t->due > now_) continue;
      if (!timer || t->due < timer->due || (t->due == timer->due && t->serial < timer->serial))
        timer = t;
    }
    auto action = actions_.end();
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
      if (it->at > now_) continue;
      if (action == actions_.end() || it->at < action->at ||
          (it->at == action->at && it->serial < action->serial))
        action = it;
    }
    const bool take_action =
        action != actions_.end() && (!timer || action->at < timer->due ||
                                     (action->at == timer->due && action->serial < timer->serial));
    if (take_action) {
      // Taken out before the call, because the action may call At and so invalidate the iterator.
      auto run = std::move(action->run);
      actions_.erase(action);
      run();
    } else if (timer) {
      // The next firing is counted from this one, as a periodic timer does.
      timer->due += timer->Interval();
      // Missed firings merge into one: with interval 10, due 20 and now_ 75, the next is at 85.
      if (timer->due <= now_) timer->due = now_ + timer->Interval();
      timer->serial = next_serial_++;
      timer->Fire();
    } else {
      return;
    }
  }
}

void VirtualClock::TimerAdded(Timer& timer) {
  timers_.push_back(&timer);
}

void VirtualClock::TimerRemoved(Timer& timer) {
  std::erase(timers_, &timer);
}

void VirtualClock::TimerChanged(Timer& timer) {
  if (timer.Running()) {
    timer.due = now_ + timer.Interval();
    timer.serial = next_serial_++;
  }
}

int VirtualClock::TimerRemaining(const Timer& timer) const {
  return static_cast<int>(std::max<qint64>(0, timer.due - now_));
}

void VirtualClock::TimerStartedAfter(Timer& timer, int first_ms) {
  timer.due = now_ + first_ms;
  timer.serial = next_serial_++;
}

}  // namespace kw
