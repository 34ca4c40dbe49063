/*
 * Fills each table on the first request for a key and answers later ones from it; names not found
 * are stored too, so they are not searched for again.
 */
#include "check/file_table.h"

#include "stage/module1.h"

namespace kw::check {

// The entry is returned open to change, because the checker keeps its per-name marks in it.
FileTable::Named& FileTable::Look(const QString& folder, const QString& name) {
  auto it = named_.find({folder, name});
  if (it == named_.end())
    it = named_.emplace(Name{folder, name}, Named{data_.FindHow(folder, name)}).first;
  return it->second;
}

const std::optional<NativePath>& FileTable::Find(const QString& folder, const QString& name) {
  auto it = found_.find({folder, name});
  if (it == found_.end()) it = found_.emplace(Name{folder, name}, data_.Find(folder, name)).first;
  return it->second;
}

const QString& FileTable::SpriteName(int16_t code) {
  auto it = sprite_names_.find(code);
  if (it == sprite_names_.end()) it = sprite_names_.emplace(code, SpriteFileName(code)).first;
  return it->second;
}

}  // namespace kw::check
