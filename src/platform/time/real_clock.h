#pragma once

#include "platform/time/clock.h"

#include <QElapsedTimer>

#include <map>

class QTimer;

namespace kw {

// The clock of the game: Qt's event loop, precise QTimers and a real sleep.
class RealClock final : public Clock {
 public:
  RealClock();
  ~RealClock() override;

  qint64 Now() const override;
  void Sleep(int ms) override;
  void DoEvents() override;

 protected:
  void WaitForEvents() override;
  void TimerChanged(Timer& timer) override;
  void TimerAdded(Timer& timer) override;
  void TimerRemoved(Timer& timer) override;
  int TimerRemaining(const Timer& timer) const override;
  void TimerStartedAfter(Timer& timer, int first_ms) override;

 private:
  QElapsedTimer started_;
  std::map<Timer*, QTimer*> qtimers_;
};

}  // namespace kw
