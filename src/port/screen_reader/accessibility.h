#pragma once

#include "port/reading/hurried_message.h"
#include "scenario/form1_listener.h"

#include <QString>

class QWidget;

namespace kw {

class Form1;

// Lets the desktop's screen reader follow the game through Qt's accessibility interfaces: a
// label that takes clicks (the ▼ mark, the title menu's picture buttons) is a button that can be
// pressed, and a widget marked as text reads as text. Installed once, before the first window.
void InstallAccessibility();

// Marks `widget` as static text: a screen reader reads its accessible name.
void MarkAsText(QWidget& widget);

// Lets a screen reader find only the controls of `widget` that are shown: controls the window
// keeps hidden until they are needed (a button never shown, a highlight that comes with the
// pointer) stay out of its tree.
void ListShownChildrenOnly(QWidget& widget);
// Leaves a control that only draws (a focus mark) out of what a screen reader finds.
void HideFromReaders(QWidget& widget);

// The message area of one game window for a screen reader: the speaker is msg0's caption, and
// msg1, the surface the lines are typed into, reads as the whole message once it is complete.
// A screen reader speaks what takes the keyboard, so each message, once complete, is given to
// one of two voices over the message area, in turn, and the keyboard goes to it from the game
// window; the keys go on to the window as before. Messages that skip hurries past are not read,
// only the one it stops at.
class MessageReader {
 public:
  explicit MessageReader(Form1& window);
  // A message is whole on the screen; `hurried` while skip reads on past it.
  void MessageShown(const ShownMessage& message, bool hurried);
  // Skip has stopped: the message it stopped at is read.
  void HurryEnded();
  // The chapter's last line has been read.
  void ChapterEnded();
  // Whether `widget` is one of the voices, which hold the keyboard for the window.
  bool HoldsKeyboard(const QWidget* widget) const;

  // What is read for a message: the lines, one after another, in 「」 after the speaker.
  static QString Spoken(const ShownMessage& message);

 private:
  void Read(const QString& spoken);

  Form1& window_;
  QWidget* voices_[2] = {};
  HurriedMessage hurried_;
};

}  // namespace kw
