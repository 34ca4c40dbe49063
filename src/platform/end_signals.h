#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kw {

// Ends the program as the player would when the desktop or a terminal asks it to: SIGTERM (the
// session ending, a shutdown), SIGHUP (the terminal closed) and SIGINT (Ctrl+C). The signal is
// only noted where it arrives, as a byte on a pipe; `end` runs in the event loop once the byte is
// read, where windows may be closed and the store written. A signal that comes again while `end`
// runs is not acted on twice. One at a time in a process.
class EndOnSignals final : public QObject {
  Q_OBJECT
 public:
  explicit EndOnSignals(std::function<void()> end);
  // Gives the signals their former handlers back.
  ~EndOnSignals() override;

 private:
  void Read();

  std::function<void()> end_;
  QSocketNotifier* notifier_ = nullptr;
  bool ending_ = false;
};

// Closes every window of the program, the one on top first, as their close buttons would: the
// game window keeps its place and stores what closing stores. Stops at a window that stays open.
void CloseEveryWindow();

}  // namespace kw
