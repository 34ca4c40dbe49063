#pragma once

#include <functional>

namespace kw {

class ComfortsMenu;
class SettingsStore;

// Whether skip passes only the messages read before, as the store's section "skip" says; any
// value but "all" is the default, which does.
bool SkipsReadOnly(const SettingsStore& store);
void SetSkipsReadOnly(SettingsStore& store, bool read_only);

// The comforts menu's rows for the saved moments and for what skip passes: セーブ and ロード
// hand `open_slots` whether the panel is to save, and スキップ：既読のみ switches the stored choice
// at once.
void AddMomentRows(ComfortsMenu& menu, SettingsStore& store,
                   const std::function<void(bool saving)>& open_slots);

}  // namespace kw
