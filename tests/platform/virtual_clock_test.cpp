/*
 * Drives Timer objects from a simulated clock, so firing times can be compared exactly without
 * real waiting. Time moves through Advance, Sleep or the loop inside ShowModal, and the callbacks
 * record what ran or when. Each test builds its own clock, which starts at 0.
 */
#include "platform/time/virtual_clock.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kw {
namespace {

TEST(VirtualClockTest, TimerFiresEveryIntervalWhileEnabled) {
  VirtualClock clock;
  std::vector<qint64> fired;
  Timer timer(clock, [&] { fired.push_back(clock.Now()); });
  timer.SetInterval(100);
  timer.SetEnabled(true);
  // 350 ms holds three whole intervals; the fourth would be due at 400.
  clock.Advance(350);
  EXPECT_EQ(fired, (std::vector<qint64>{100, 200, 300}));
  timer.SetEnabled(false);
  clock.Advance(1000);
  EXPECT_EQ(fired.size(), 3u);
}

TEST(VirtualClockTest, IntervalOfZeroNeverFiresAndANewIntervalRestartsTheCount) {
  VirtualClock clock;
  int fired = 0;
  Timer timer(clock, [&] { ++fired; });
  timer.SetEnabled(true);
  clock.Advance(10000);
  EXPECT_EQ(fired, 0);
  timer.SetInterval(100);
  clock.Advance(50);
  timer.SetInterval(100);  // counts again from now
  // This reaches 10149: the first count would have ended at 10100, the new one ends at 10150.
  clock.Advance(99);
  EXPECT_EQ(fired, 0);
  clock.Advance(1);
  EXPECT_EQ(fired, 1);
}

TEST(VirtualClockTest, ATimerStoppedWithTimeLeftGoesOnWithThatTimeThenWholeIntervals) {
  VirtualClock clock;
  std::vector<qint64> fired;
  Timer timer(clock, [&] { fired.push_back(clock.Now()); });
  EXPECT_EQ(timer.Remaining(), 0);
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  clock.Advance(700);
  const int left = timer.Remaining();
  EXPECT_EQ(left, 300);
  timer.SetEnabled(false);
  EXPECT_EQ(timer.Remaining(), 0);
  clock.Advance(5000);
  // The clock stands at 5700, so the 300 ms left end at 6000 and whole intervals of 1000 follow.
  timer.StartAfter(left);
  EXPECT_TRUE(timer.Enabled());
  clock.Advance(2300);
  EXPECT_EQ(fired, (std::vector<qint64>{6000, 7000, 8000}));
  // Without an interval it still never fires.
  Timer idle(clock, [&] { fired.push_back(-1); });
  idle.StartAfter(10);
  clock.Advance(100);
  EXPECT_EQ(fired.back(), 8000);
}

TEST(VirtualClockTest, SleepBlocksTimersUntilEventsAreProcessed) {
  VirtualClock clock;
  int fired = 0;
  Timer timer(clock, [&] {
    // Stopping the timer in its own callback limits this to one firing, though 32000 ms spans 320
    // intervals.
    timer.SetEnabled(false);
    ++fired;
  });
  timer.SetInterval(100);
  timer.SetEnabled(true);
  clock.Sleep(32000);
  EXPECT_EQ(clock.Now(), 32000);
  EXPECT_EQ(fired, 0);
  clock.DoEvents();
  EXPECT_EQ(fired, 1);
}

TEST(VirtualClockTest, TimersFireUnderAModalWindow) {
  VirtualClock clock;
  QWidget dialog;
  int ticks = 0;
  Timer timer(clock, [&] {
    // The fifth tick, at 5000, closes the dialog, which is what lets ShowModal return.
    if (++ticks == 5) dialog.close();
  });
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  clock.ShowModal(dialog);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(clock.Now(), 5000);
  EXPECT_EQ(clock.ModalDepth(), 0);
}

TEST(VirtualClockTest, ScriptedActionsAndIdleHookRunInsideTheModalLoop) {
  VirtualClock clock;
  QWidget dialog;
  std::vector<int> order;
  clock.After(300, [&] { order.push_back(2); });
  int idle_calls = 0;
  clock.SetIdleHook([&] {
    if (++idle_calls == 1) {
      order.push_back(1);
      return true;
    }
    // Returning false until 300 lets the clock move on to the scripted action, which is expected
    // to have run before the dialog closes.
    if (clock.Now() >= 300) {
      dialog.close();
      return true;
    }
    return false;
  });
  clock.ShowModal(dialog);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(clock.Now(), 300);
}

}  // namespace
}  // namespace kw
