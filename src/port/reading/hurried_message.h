#pragma once

#include "scenario/form1_listener.h"

#include <functional>
#include <optional>
#include <utility>

namespace kw {

// Of the messages skip hurries past, only the last is handed on, once skip stops there; every
// other message is handed on as it is shown. What the screen reader reads and the text feed sends
// of a skip.
class HurriedMessage {
 public:
  using HandOn = std::function<void(const ShownMessage&)>;
  explicit HurriedMessage(HandOn hand_on) : hand_on_(std::move(hand_on)) {}

  void Shown(const ShownMessage& message, bool hurried) {
    if (hurried) {
      passed_ = message;
      return;
    }
    passed_.reset();
    hand_on_(message);
  }
  // Skip has stopped: the message it stopped at is handed on.
  void HurryEnded() {
    if (!passed_) return;
    const ShownMessage message = std::move(*passed_);
    passed_.reset();
    hand_on_(message);
  }

 private:
  HandOn hand_on_;
  std::optional<ShownMessage> passed_;
};

}  // namespace kw
