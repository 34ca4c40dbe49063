#pragma once

#include <functional>

class QString;

namespace kw {

class SettingsStore;

// The comfort of readings over the kanji: off unless the store's [lookup] Readings=1 or the
// comforts menu switches it on, which the store then keeps. A value there that is neither 0 nor
// 1 is reported once through `warn` and leaves it off. Switched on, it has the dictionaries load,
// off the window's thread, for the readings to come.
class Readings {
 public:
  explicit Readings(SettingsStore& store, const std::function<void(const QString&)>& warn = {});

  bool On() const { return on_; }
  void Set(bool on);

 private:
  SettingsStore& store_;
  bool on_ = false;
};

}  // namespace kw
