#pragma once

#include "scenario/message_window.h"

#include <QString>
#include <QStringList>

#include <optional>

class QKeyEvent;
class QWheelEvent;

namespace kw {

// A message shown: the speaker and the lines as the story writes them, with the hero's name in
// place of "＠", and the translation the player read in their place when one played.
struct ShownMessage {
  int line = 0;            // its line in the chapter's file, from 1
  bool waits = false;      // a message that waits for the player ("8")
  bool caught_up = false;  // read again at once to reach a kept place, not shown
  QString speaker;
  QStringList lines;
  std::optional<MessageWords> translation{};

  // The message as the player read it: in the translation's words when one played, which it
  // still carries, so whoever shows it knows it is one.
  ShownMessage AsRead() const {
    if (!translation) return *this;
    ShownMessage read = *this;
    read.speaker = translation->speaker;
    read.lines = translation->lines;
    return read;
  }
};

// Hears what happens in a game window. Until the listener answers otherwise (a line to go on
// from, a hurry), the window plays the same whether or not anyone listens: it tells the listener
// of input after deciding what the game does with it, and the listener gives meaning only to
// input the game gives none. Each answer's default is the one that changes nothing.
class Form1Listener {
 public:
  virtual ~Form1Listener() = default;

  // The chapter's file is open and nothing of it has been read. The answer is the line to go on
  // from: 0 reads the chapter from its beginning.
  virtual int ChapterOpened(int /*chapter*/) { return 0; }
  // A message is about to be typed at `line`: what the message area shows in its place, if
  // anything. `written` holds its speaker and lines as the chapter writes them, "＠" in place.
  virtual std::optional<MessageInstead> ShownInstead(int /*line*/, const QStringList& /*written*/) {
    return std::nullopt;
  }
  // The hero's name a name entry passed on the way to a kept place gives: by default the one
  // the player gave, `stored`.
  virtual QString HeroNameCaughtUp(const QString& stored) { return stored; }
  // A message is whole on the screen, or was read again on the way to a kept place.
  virtual void MessageShown(const ShownMessage& /*message*/) {}
  // The chapter's last line has been read; the chapter-end steps follow.
  virtual void ChapterEnded(int /*chapter*/) {}
  // The window is closing; whatever runs in it stops.
  virtual void WindowClosing() {}

  // A key press, and whether the game itself takes it (Enter or Space while a message waits).
  virtual void KeyPressed(QKeyEvent& /*event*/, bool /*taken_by_game*/) {}
  virtual void KeyReleased(QKeyEvent& /*event*/) {}
  // The game gives the mouse wheel no meaning.
  virtual void WheelTurned(QWheelEvent& /*event*/) {}

  // While true, messages are typed at once and a sound that would be waited for is only
  // started.
  virtual bool Hurry() const { return false; }
};

}  // namespace kw
