/*
 * Calls a callback when a widget gets an event of one type, through an event filter that is the
 * widget's child and returns false, so the widget still handles the event.
 */
#include "platform/widgets/event_watch.h"

#include <QObject>
#include <QWidget>

#include <utility>

namespace kw {

namespace {

class EventWatch final : public QObject {
 public:
  EventWatch(QWidget& watched, QEvent::Type type, std::function<void()> seen, Watching how)
      : QObject(&watched), type_(type), seen_(std::move(seen)), how_(how) {
    watched.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != type_) return false;
    if (how_ == Watching::kOnce) {
      // Unhooked before the call, so an event the callback itself sends to the widget does not
      // call back again.
      watched->removeEventFilter(this);
      deleteLater();
      std::exchange(seen_, {})();
      return false;
    }
    seen_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> seen_;
  Watching how_;
};

}  // namespace

void WatchEvent(QWidget& watched, QEvent::Type type, std::function<void()> seen, Watching how) {
  new EventWatch(watched, type, std::move(seen), how);
}

}  // namespace kw
