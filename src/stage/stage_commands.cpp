/*
 * Carries out the game window's stage commands. The surface back holds the last background and is
 * what erasing copies from, work is where layers are put together, and main_image takes the
 * finished result in one copy before it is refreshed. LoadSprites has to run before ShowCharacter
 * draws a code, because the surface is found through the codes it stores.
 */
#include "platform/gdi.h"
#include "platform/picture.h"
#include "platform/runtime_error.h"
#include "scenario/form1.h"
#include "settings/numbers.h"
#include "stage/draw_effect.h"
#include "stage/module1.h"

#include <QLabel>

namespace kw {

namespace {

constexpr int kStageWidth = 600;
constexpr int kStageHeight = 400;
constexpr int kSlotWidth = 200;

void CopyStage(Surface& to, const Surface& from) {
  gdi::BitBlt(to.hDC(), 0, 0, kStageWidth, kStageHeight, from.hDC(), 0, 0, gdi::SRCCOPY);
}

}  // namespace

void Form1::ShowBackground(int16_t n) {
  // Only main_image is cleared: back keeps the earlier background, which a later event picture 0
  // brings up again.
  if (n == -1 || n == 0) {
    main_image.SetBackColor(n == -1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    main_image.Cls();
    main->update();
    return;
  }
  LoadPictureInto(back, game_.sys.data, QStringLiteral("img"),
                  QStringLiteral("back") + TwoDigit(n));
  CopyStage(main_image, back);
  main_image.Refresh();
}

void Form1::ShowEventPicture(int16_t n) {
  const bool overlay = n < 0;
  if (overlay) n = Abs16(n);
  if (n == 0) {
    CopyStage(main_image, back);
    main_image.Refresh();
    return;
  }
  LoadPictureInto(view, game_.sys.data, QStringLiteral("img"),
                  QStringLiteral("ibent") + TwoDigit(n));
  if (overlay) {
    // Starting from back, not main_image, drops the characters that were on the stage.
    CopyStage(work, back);
    PaintTransparent(game_.stage, work.hDC(), 0, 0, kStageWidth, kStageHeight, view.Picture());
    CopyStage(main_image, work);
  } else {
    CopyStage(main_image, view);
  }
  main_image.Refresh();
}

// slot_x is in pixels, such as 200 for the middle slot.
void Form1::ShowCharacter(int slot_x, int16_t code) {
  const bool mirrored = code < 0;
  if (mirrored) code = Abs16(code);
  CopyStage(work, main_image);
  // The other slots keep what they show, while this one returns to bare background; otherwise the
  // previous character would show through the new one's transparent pixels. Code 0 draws nothing
  // more, which empties the slot.
  gdi::BitBlt(work.hDC(), slot_x, 0, kSlotWidth, kStageHeight, back.hDC(), slot_x, 0, gdi::SRCCOPY);
  if (code > 0) {
    const int16_t i = SpriteSlot(game_.stage, code);
    if (i < 0 || i >= static_cast<int>(chara.size()))
      RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("chara(%1)").arg(i));
    PaintTransparent(game_.stage, work.hDC(), slot_x, 0, mirrored ? -kSlotWidth : kSlotWidth,
                     kStageHeight, chara[i]->Picture());
  }
  CopyStage(main_image, work);
  main_image.Refresh();
  DoEvents();
}

void Form1::ClearStage() {
  main_image.SetBackColor(qRgb(0, 0, 0));
  main_image.Cls();
  main->update();
  msg0->setText(QString());
  msg1_image.Cls();
  msg1->update();
  DoEvents();
}

void Form1::LoadSprites(const QString& list) {
  StageGlobals& stage = game_.stage;
  // An empty argument is a list without codes; otherwise every comma parts two items, so a
  // doubled or trailing comma gives an empty item.
  const QStringList items = list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
  stage.sprite_Last = Add16(static_cast<int>(items.size()), -1);
  for (int i = 0; i <= stage.sprite_Last; ++i) {
    if (i >= static_cast<int>(stage.sprite_Code.size()))
      RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("sprite_Code(%1)").arg(i));
    stage.sprite_Code[i] = CInt16(items[i]);
    // Codes are stored without their sign because ShowCharacter searches by absolute value: -45 is
    // kept as 45 and loads oa05.
    if (stage.sprite_Code[i] < 0) stage.sprite_Code[i] = Abs16(stage.sprite_Code[i]);
    LoadPictureInto(*chara[i], game_.sys.data, QStringLiteral("img"),
                    SpriteFileName(stage.sprite_Code[i]));
  }
}

}  // namespace kw
