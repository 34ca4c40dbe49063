#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace kw {

class Form0;
class PictureLabel;

// The title menu by keyboard, which its pictures alone do not offer: Tab, Shift+Tab and the
// arrow keys move a focus mark round the buttons that are shown (NEW GAME, CONTINUE, END,
// VERSION, PROFILE), Enter or Space presses the marked one. The mark shows once such a key has
// been used, and the keyboard focus goes with it, so a screen reader reads each button as it is
// reached. The pointer's highlights keep their meaning. The profile page closes with Enter and
// Escape as well as with its button.
class TitleKeys : public QObject {
  Q_OBJECT
 public:
  explicit TitleKeys(Form0& title);
  ~TitleKeys() override;

  // The button the mark stands on, or nullptr before a key has been used.
  PictureLabel* Marked() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool TitleKey(QKeyEvent& event);
  void Move(int step);
  void Press();
  void ShowMark();

  Form0& title_;
  // The index of the marked button among the five, or -1.
  int marked_ = -1;
  QWidget* mark_;
};

}  // namespace kw
