#pragma once

#include "translation/po_file.h"
#include "translation/story_messages.h"
#include "translation/window_words.h"

#include <vector>

namespace kw {

// The template a translation starts from: first each speaker once, with every place they speak
// at, then every message in story order, its place as context and as reference, its lines joined
// with line ends, "＠" kept, its speaker in a note for the translator. A message with no text in
// its lines has nothing to translate and no entry.
// Then the words of the windows, each in its window's context.
std::vector<PotEntry> TemplateEntries(const std::vector<StoryMessage>& messages,
                                      const std::vector<WindowWords>& windows = {});

}  // namespace kw
