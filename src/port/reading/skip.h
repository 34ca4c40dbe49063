#pragma once

#include "platform/time/clock.h"

#include <functional>

class QKeyEvent;
class QWidget;

namespace kw {

class Form1;

// Skip: while Ctrl is held down alone, the game window reads on by itself as fast as it can.
// Each message is typed at once and stays for one beat, a pause ends at the next beat as if its
// timer had fired, and a sound that would be waited for is only started. What stops a player
// stops it too: another key, letting go of Ctrl, a dialog or the name entry taking the keyboard,
// the end of the chapter. Nothing is stored that reading by hand would not store.
class Skip {
 public:
  // Skip begins only once Ctrl has been held alone this long, so a Ctrl that becomes part of a
  // shortcut (Ctrl + plus a moment later, Ctrl + Enter) skips nothing; until then the game plays
  // as if Ctrl were not held, typing, reading out and sending each message. Then one step every
  // beat.
  static constexpr int kStartMs = 600;
  static constexpr int kBeatMs = 20;

  Skip(Form1& window, Clock& clock);

  // Skipping: Ctrl has been held alone long enough.
  bool On() const { return skipping_; }
  // Ctrl is held alone: skipping, or about to be.
  bool Held() const { return beat_.Enabled(); }
  void KeyPressed(const QKeyEvent& event);
  void KeyReleased(const QKeyEvent& event);
  // The keyboard went to `now` (null: to another program); `window_own` when it stays with the
  // window all the same (the voices of the message area take it for a screen reader).
  void FocusMoved(const QWidget* now, bool window_own);
  void Stop();
  // Called whenever skip stops.
  void SetStopped(std::function<void()> stopped) { stopped_ = std::move(stopped); }

 private:
  void Step();

  Form1& window_;
  // Runs from the moment Ctrl goes down; its first firing begins skipping.
  Timer beat_;
  bool skipping_ = false;
  std::function<void()> stopped_;
};

}  // namespace kw
