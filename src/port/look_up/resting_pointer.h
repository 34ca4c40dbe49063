#pragma once

#include "platform/time/clock.h"

#include <QPoint>

#include <functional>

class QEvent;
class QWidget;

namespace kw {

class LookUpPanel;

// The pointer over an area of words, as a look-up follows it: once it has rested about half a
// second the word under it is looked up. Moving on restarts the wait; moving off the word a
// resting pointer opened, or out of the area, closes the panel, and so does a press. What opened
// the panel, the pointer or the look-up key, is kept here, since only the pointer's panel follows
// the pointer.
class RestingPointer {
 public:
  static constexpr int kRestingMs = 500;

  // `rested` runs when the pointer has rested; `close` closes the panel.
  RestingPointer(Clock& clock, std::function<void()> rested, std::function<void()> close);

  // A mouse event on `area`, whose panel shows its word in `owner`'s coordinates. The event goes
  // on to the area.
  void Follow(const QEvent& event, const QWidget& area, const QWidget& owner,
              const LookUpPanel& panel);
  // Where the pointer is, in the area.
  QPoint At() const { return at_; }
  // No more waiting for it to rest.
  void Stop() { resting_.SetEnabled(false); }

  // Whether the panel now opening is opened by the pointer resting, not by the key.
  void SetByPointer(bool by_pointer) { by_pointer_ = by_pointer; }

 private:
  Timer resting_;
  std::function<void()> close_;
  QPoint at_;
  bool by_pointer_ = false;
};

}  // namespace kw
