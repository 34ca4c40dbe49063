#pragma once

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

// The message area of one game window for a screen reader: the speaker is msg0's caption, and
// msg1, the surface the lines are typed into, reads as the whole message once it is complete.
class MessageReader {
 public:
  explicit MessageReader(Form1& window);
  void MessageShown(const ShownMessage& message);

  // What is read for a message: the lines, one after another, in 「」 after the speaker.
  static QString Spoken(const ShownMessage& message);

 private:
  Form1& window_;
};

}  // namespace kw
