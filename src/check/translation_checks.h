#pragma once

#include "check/checker.h"
#include "platform/files/data_paths.h"

#include <QString>

namespace kw::check {

struct TranslationOptions {
  QString language;      // "en": tl/en.po
  bool verbose = false;  // list each message that no entry translates, not only their count
};

// Checks the translation into `options.language` against the story, with the game's own layout
// and fonts, and adds what it finds to `result`, placed at the entry's msgstr in the .po file:
// each translated message that overflows the message area (by rows or, for a word wider than a
// row, by pixels) with any of `result.hero_names`; each entry whose "＠" count differs from
// the original's; each entry made for a line that no longer reads as it did; each window's word
// whose translation the control showing it cuts off; and the messages
// no entry translates, as a count and, verbose, one by one at their place in the chapter.
// A translation that cannot be read is an error, told as the gettext library tells it.
void CheckTranslation(const DataFolder& data, const TranslationOptions& options, Result& result);

}  // namespace kw::check
