#pragma once

#include "game.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

// The name entry: a white strip over the game window's message area that asks for the hero's
// name. OK takes the name over and stores it at once; nothing else closes it.
//
// Given a parent, the strip is a child widget of that window rather than a window of its own:
// Wayland lets no program place its own top-level windows, but every desktop lets it place a
// child inside its window. As a child it cannot be modal through the window system, so while it
// is shown it keeps the clicks and keys of the rest of its window from reaching anything, and Tab
// cycles within the strip. Without a parent it is a borderless window, modal by the caller.
class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(Game& game, QWidget* parent = nullptr);
  ~Form3() override;

  // Puts the strip 107 pixels right of and 433 below `window`'s outer top-left corner, which lays
  // it over the message area.
  void PlaceOver(const QWidget& window);

  void Command2_Click();

  QLabel* Label4;
  QLineEdit* Text1;
  QPushButton* Command2;
  QWidget* Picture1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Names what takes the keyboard by the prompt as it reads now.
  void NameForReaders();

  Game& game_;
  bool shielding_ = false;
  QPointer<QWidget> focus_before_;
};

}  // namespace kw
