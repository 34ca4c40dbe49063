#pragma once

#include "platform/files/data_paths.h"
#include "platform/gdi/surface.h"
#include "stage/stage_globals.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kw {

// The stage at the top of the game window and the layers it is composed from: the background,
// the event picture, the buffer the characters are composed in and the loaded character
// pictures. Compositions are 600 × 400; three slots of 200 × 400 hold the characters. Each
// command composes in `work` and copies the result to `main_image` once, then shows it.
class Stage {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;
  static constexpr int kSlotWidth = 200;
  static constexpr int kSlots = 3;

  Stage(const DataFolder& data, StageGlobals& globals);
  ~Stage();

  // -1 clears the stage to black, 0 to white, any other number shows background img\backNN.
  void ShowBackground(int16_t n);
  // 0 shows the background again; a positive number shows event picture img\ibentNN over the
  // whole stage, a negative one the picture of its absolute value with the key colour
  // transparent over the background.
  void ShowEventPicture(int16_t n);
  // Slot 0, 1 or 2 shows the character picture of `code`, mirrored when the code is negative;
  // 0 empties the slot.
  void ShowCharacter(int slot, int16_t code);
  // Clears the stage to black.
  void Clear();
  // Loads the comma-separated sprite list's pictures into the character surfaces.
  void LoadSprites(const QString& list);

  // The picture file in img that ShowBackground(n) shows: "back07", "back-05"; none for -1 and
  // 0, which clear the stage.
  static std::optional<QString> BackgroundPicture(int16_t n);
  // The picture file in img that ShowEventPicture(n) shows, drawn whole or over the background:
  // that of the absolute value, "ibent12" for 12 and -12; none for 0, which shows the background
  // again. -32768 has no absolute value in 16 bits and raises an overflow.
  static std::optional<QString> EventPicture(int16_t n);

  Surface main_image{kWidth, kHeight, qRgb(0, 0, 0)};  // what the player sees
  Surface back{kWidth, kHeight, qRgb(0, 0, 0)};
  Surface work{kWidth, kHeight, qRgb(0, 0, 0)};
  Surface view{kWidth, kHeight, qRgb(255, 255, 255)};
  std::array<std::unique_ptr<Surface>, 23> chara;

 private:
  const DataFolder& data_;
  StageGlobals& globals_;
};

}  // namespace kw
