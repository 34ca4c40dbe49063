#pragma once

#include "game.h"

#include <QWidget>

class QPushButton;

namespace kw {

// The display settings dialog. This first form only offers OK, which stores the settings as they
// are.
class Form2 : public QWidget {
  Q_OBJECT
 public:
  explicit Form2(Game& game, QWidget* parent = nullptr);

  void Command1_Click();

  QPushButton* Command1;

 private:
  Game& game_;
};

}  // namespace kw
