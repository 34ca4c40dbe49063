#pragma once

#include "stage/stage_globals.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kw {

// The file name of a character picture by its sprite code: ed05, oa00, ob19, oc09, od04, oe01,
// rf150; every range counts from 00 except "oe", which counts from 01.
QString SpriteFileName(int16_t code);

// The items of a sprite command's list: an empty argument is a list without codes; otherwise
// every comma parts two items, so a doubled or trailing comma gives an empty item.
QStringList SpriteListItems(const QString& list);

// The character surface that holds `code`: the lowest index of the current sprite list with that
// code, or one past the list when it is not there.
int16_t SpriteSlot(const StageGlobals& globals, int16_t code);

}  // namespace kw
