#pragma once

#include "game.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kw {

// The name entry strip over the message area.
class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(Game& game, QWidget* parent = nullptr);

  void Command2_Click();

  QLineEdit* Text1;
  QPushButton* Command2;

 private:
  Game& game_;
};

}  // namespace kw
