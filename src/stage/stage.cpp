#include "stage/stage.h"

#include "platform/errors/runtime_error.h"
#include "platform/gdi/gdi.h"
#include "platform/pictures/picture.h"
#include "settings/numbers.h"
#include "settings/story.h"
#include "stage/draw_effect.h"
#include "stage/module1.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kw {

namespace {

void CopyStage(Surface& to, const Surface& from) {
  gdi::BitBlt(to.hDC(), 0, 0, Stage::kWidth, Stage::kHeight, from.hDC(), 0, 0, gdi::SRCCOPY);
}

// The transparent drawings the stage makes, all into `work`: an event picture stretched over the
// whole stage, and a character in a slot, straight or mirrored. The pictures are loaded keeping
// only what these can draw of them.
constexpr TransparentDrawing kOverlay{0, 0, Stage::kWidth, Stage::kHeight};

TransparentDrawing SlotDrawing(int slot_x, bool mirrored) {
  return {slot_x, 0, mirrored ? -Stage::kSlotWidth : Stage::kSlotWidth, Stage::kHeight};
}

const PictureReach& EventPictureReach() {
  static const PictureReach reach = TransparentReach({Stage::kWidth, Stage::kHeight}, {kOverlay});
  return reach;
}

const PictureReach& CharacterReach() {
  static const PictureReach reach = [] {
    std::vector<TransparentDrawing> drawings;
    for (int slot = 0; slot < Stage::kSlots; ++slot)
      for (const bool mirrored : {false, true})
        drawings.push_back(SlotDrawing(slot * Stage::kSlotWidth, mirrored));
    return TransparentReach({Stage::kWidth, Stage::kHeight}, std::move(drawings));
  }();
  return reach;
}

// A picture is decoded whole and freed once the command has drawn it. The heap would keep its
// pages for the next picture, a scene or more away; they go back to the system instead.
void ReturnFreedPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Paint(const StageGlobals& globals, Surface& into, const TransparentDrawing& d,
           const PictureObject& picture) {
  PaintTransparent(globals, into.hDC(), d.x, d.y, d.width, d.height, picture);
}

}  // namespace

Stage::Stage(const DataFolder& data, StageGlobals& globals) : data_(data), globals_(globals) {
  for (auto& surface : chara) {
    surface = std::make_unique<Surface>(kSlotWidth, kHeight, qRgb(255, 255, 255));
    // The characters are painted from the sprites' picture objects; the boxes' own images are
    // made only if something reads them.
    surface->draws_picture_when_read = true;
  }
}

Stage::~Stage() = default;

void Stage::ShowBackground(int16_t n) {
  const auto picture = BackgroundPicture(n);
  if (!picture) {
    main_image.SetBackColor(n == -1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    main_image.Cls();
    main_image.Update();
    return;
  }
  LoadPictureInto(back, data_, kPictureFolder, *picture);
  // Only the character and event picture objects are drawn again; the background's pixels live
  // on in `back`, so its decoded file need not stay beside them.
  back.picture.reset();
  CopyStage(main_image, back);
  main_image.Refresh();
  ReturnFreedPages();
}

void Stage::ShowEventPicture(int16_t n) {
  const auto picture = EventPicture(n);
  if (!picture) {
    CopyStage(main_image, back);
    main_image.Refresh();
    return;
  }
  LoadPictureInto(view, data_, kPictureFolder, *picture, EventPictureReach());
  if (n < 0) {  // the overlay: the key colour lets the background through
    CopyStage(work, back);
    Paint(globals_, work, kOverlay, view.Picture());
    CopyStage(main_image, work);
  } else {
    CopyStage(main_image, view);
  }
  main_image.Refresh();
  ReturnFreedPages();
}

void Stage::ShowCharacter(int slot, int16_t code) {
  const int slot_x = Mul16(slot, kSlotWidth);
  const bool mirrored = code < 0;
  if (mirrored) code = Abs16(code);
  CopyStage(work, main_image);
  gdi::BitBlt(work.hDC(), slot_x, 0, kSlotWidth, kHeight, back.hDC(), slot_x, 0, gdi::SRCCOPY);
  if (code > 0) {
    const int16_t i = SpriteSlot(globals_, code);
    if (i < 0 || i >= static_cast<int>(chara.size()))
      RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("chara(%1)").arg(i));
    Paint(globals_, work, SlotDrawing(slot_x, mirrored), chara[i]->Picture());
  }
  CopyStage(main_image, work);
  main_image.Refresh();
}

void Stage::Clear() {
  main_image.SetBackColor(qRgb(0, 0, 0));
  main_image.Cls();
  main_image.Update();
}

std::optional<QString> Stage::BackgroundPicture(int16_t n) {
  if (n == -1 || n == 0) return std::nullopt;
  return QStringLiteral("back") + TwoDigit(n);
}

std::optional<QString> Stage::EventPicture(int16_t n) {
  if (n == 0) return std::nullopt;
  return QStringLiteral("ibent") + TwoDigit(Abs16(n));
}

void Stage::LoadSprites(const QString& list) {
  const QStringList items = SpriteListItems(list);
  globals_.sprite_Last = Add16(static_cast<int>(items.size()), -1);
  for (int i = 0; i <= globals_.sprite_Last; ++i) {
    if (i >= static_cast<int>(globals_.sprite_Code.size()))
      RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("sprite_Code(%1)").arg(i));
    globals_.sprite_Code[i] = CInt16(items[i]);
    if (globals_.sprite_Code[i] < 0) globals_.sprite_Code[i] = Abs16(globals_.sprite_Code[i]);
    LoadPictureInto(*chara[i], data_, kPictureFolder, SpriteFileName(globals_.sprite_Code[i]),
                    CharacterReach());
  }
  ReturnFreedPages();
}

}  // namespace kw
