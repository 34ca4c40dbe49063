#pragma once

#include "platform/time/clock.h"

#include <QRect>

#include <functional>

namespace kw {

class LookUpPanel;
class WordSplitter;

// What a look-up does until the dictionaries are there: the first look-up starts loading them
// and the panel says so beside the word meanwhile, looking every so often whether they have
// come; a run without them says once, on standard error and in the panel, what to install.
class DictionaryWait {
 public:
  static constexpr int kPollMs = 50;

  explicit DictionaryWait(Clock& clock);

  // The splitter, once the dictionaries are loaded. Until then null: `panel` shows beside `near`
  // that they are loading, and `then` runs once they are. Without them null as well, the panel
  // saying the first time what to install and closed after.
  const WordSplitter* Ready(LookUpPanel& panel, const QRect& near, std::function<void()> then);
  // Nothing waits any more.
  void Cancel();

 private:
  void Polled();

  Timer poll_;
  std::function<void()> then_;
};

}  // namespace kw
