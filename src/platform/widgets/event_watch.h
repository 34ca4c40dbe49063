#pragma once

#include <QEvent>

#include <functional>

class QWidget;

namespace kw {

// How often a watch calls back: at every event of its type, or at the first only, after which
// it is gone.
enum class Watching { kEveryTime, kOnce };

// Calls `seen` when `watched` gets an event of `type`, after the widget's own filters have let
// it through and before the widget handles it. The watch lives no longer than the widget.
void WatchEvent(QWidget& watched, QEvent::Type type, std::function<void()> seen,
                Watching how = Watching::kEveryTime);

}  // namespace kw
