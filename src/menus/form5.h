#pragma once

#include "menus/framed_window.h"

#include <array>

class QLabel;
class QPushButton;

namespace kw {

// The profile page: the characters of the story, one line of text per label over the page's
// picture, and CLOSE.
class Form5 : public FramedWindow {
  Q_OBJECT
 public:
  explicit Form5(QWidget* parent = nullptr);
  ~Form5() override;

  void Command1_Click();

  std::array<QLabel*, 23> Label1{};
  QPushButton* Command1;
};

}  // namespace kw
