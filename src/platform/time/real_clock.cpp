/*
 * Backs each Timer with a QTimer of its own, found by the Timer's address, and leaves the firing
 * to Qt's event loop. The Timer hooks start, stop or delete that QTimer, and its timeout calls
 * Timer::Fire.
 */
#include "platform/time/real_clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace kw {

RealClock::RealClock() {
  started_.start();
}

RealClock::~RealClock() {
  for (auto& [timer, qtimer] : qtimers_) delete qtimer;
}

qint64 RealClock::Now() const {
  return started_.elapsed();
}

void RealClock::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void RealClock::DoEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RealClock::WaitForEvents() {
  // Sleeps while nothing is pending, so a modal loop does not spin.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void RealClock::TimerAdded(Timer& timer) {
  auto* qtimer = new QTimer;
  qtimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(qtimer, &QTimer::timeout, [&timer, qtimer] {
    // A first firing counted from a shorter time is followed by whole intervals.
    if (qtimer->interval() != timer.Interval() && timer.Running()) qtimer->start(timer.Interval());
    // Fire comes after the restart, so a handler that disables the timer or changes its interval
    // has the last word.
    timer.Fire();
  });
  qtimers_[&timer] = qtimer;
}

void RealClock::TimerRemoved(Timer& timer) {
  auto it = qtimers_.find(&timer);
  if (it == qtimers_.end()) return;
  delete it->second;
  qtimers_.erase(it);
}

void RealClock::TimerChanged(Timer& timer) {
  QTimer* qtimer = qtimers_.at(&timer);
  if (timer.Running()) {
    qtimer->start(timer.Interval());  // a new interval restarts the count
  } else {
    qtimer->stop();
  }
}

int RealClock::TimerRemaining(const Timer& timer) const {
  return qtimers_.at(const_cast<Timer*>(&timer))->remainingTime();
}

void RealClock::TimerStartedAfter(Timer& timer, int first_ms) {
  // With first_ms 300 and an interval of 1000, the timeout handler finds 300 != 1000 and restarts,
  // giving firings at about 300, 1300 and 2300.
  qtimers_.at(&timer)->start(first_ms);
}

}  // namespace kw
