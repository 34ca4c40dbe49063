#pragma once

#include "game.h"
#include "menus/framed_window.h"
#include "settings/story.h"

#include <array>
#include <cstdint>

namespace kw {

class FaceButton;

// The chapter select: one button for each chapter from chapter 1 up to the stored progress, and
// BACK. A chosen chapter replays in the game window with the stored name and display settings.
class Form4 : public FramedWindow {
  Q_OBJECT
 public:
  explicit Form4(Game& game, QWidget* parent = nullptr);
  ~Form4() override;

  // Handlers.
  void Form_Load();
  void Command1_Click(int16_t Index);

  // Shows the buttons of the chapters reached; hides none.
  void ShowUnlocked();

  // "Chapter 1" to "Chapter 4", "Epilogue" (plays index + 1), and "BACK".
  // Chapters 1 to the epilogue, then BACK.
  std::array<FaceButton*, kEpilogue + 1> Command1{};

 private:
  Game& game_;
};

}  // namespace kw
