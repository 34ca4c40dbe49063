/*
 * Turns the mouse events of an area into a call after the pointer has rested and a call to close
 * the panel. Follow() keeps the last position for At(), which the owner reads when the timer
 * fires.
 */
#include "port/look_up/resting_pointer.h"

#include "lookup/look_up_panel.h"

#include <QMouseEvent>
#include <QWidget>

namespace kw {

RestingPointer::RestingPointer(Clock& clock, std::function<void()> rested,
                               std::function<void()> close)
    : resting_(clock, std::move(rested)), close_(std::move(close)) {
  resting_.SetInterval(kRestingMs);
}

void RestingPointer::Follow(const QEvent& event, const QWidget& area, const QWidget& owner,
                            const LookUpPanel& panel) {
  switch (event.type()) {
    case QEvent::MouseMove: {
      const QPoint at = static_cast<const QMouseEvent&>(event).position().toPoint();
      if (panel.isVisible() && panel.Word().contains(area.mapTo(&owner, at))) return;
      // Closing comes before the timer is restarted, because the owner's close may call Stop(),
      // which would end the new wait.
      if (panel.isVisible() && by_pointer_) close_();
      at_ = at;
      resting_.SetEnabled(false);
      resting_.SetEnabled(true);
      return;
    }
    case QEvent::Leave:
      resting_.SetEnabled(false);
      if (by_pointer_) close_();
      return;
    case QEvent::MouseButtonPress:
      close_();
      return;
    default:
      return;
  }
}

}  // namespace kw
