/*
 * Turns sprite codes into picture names, splits sprite lists, and finds a code's index in the list
 * held in the globals.
 */
#include "stage/module1.h"

#include "platform/errors/runtime_error.h"
#include "settings/numbers.h"

namespace kw {

QString SpriteFileName(int16_t code) {
  struct Range {
    int first;
    const char* prefix;
    // Taken from the code to number the name: 85 - 84 gives oe01, while 84 falls through to od04.
    int offset;
  };
  // Highest first: the first range that the code reaches names it.
  static constexpr Range kRanges[] = {
      {100, "rf", 100}, {85, "oe", 84}, {80, "od", 80},
      {70, "oc", 70},   {50, "ob", 50}, {40, "oa", 40},
  };
  for (const Range& range : kRanges)
    if (code >= range.first) return QLatin1String(range.prefix) + TwoDigit(code - range.offset);
  return QStringLiteral("ed") + TwoDigit(code);
}

QStringList SpriteListItems(const QString& list) {
  return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

int16_t SpriteSlot(const StageGlobals& globals, int16_t code) {
  const int16_t last = globals.sprite_Last;
  int16_t i = 0;
  for (; i <= last; ++i) {
    // True only when sprite_Last is past 20 and no stored code matched.
    if (i >= static_cast<int>(globals.sprite_Code.size()))
      RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("sprite_Code(%1)").arg(i));
    if (globals.sprite_Code[i] == code) return i;
  }
  // For an empty list sprite_Last is -1, so this is 0.
  return i;
}

}  // namespace kw
