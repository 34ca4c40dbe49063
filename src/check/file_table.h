#pragma once

#include "platform/data_paths.h"
#include "platform/file_listing.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace kw::check {

// The data folder's files as one run of the checker sees them. A story names the same few
// pictures and sounds thousands of times; each name is looked up in its folder once, and every
// later reference to it is read from the table. The folder is taken not to change while it is
// checked.
class FileTable {
 public:
  // What one name of a folder, as the scenario writes it, comes to.
  struct Named {
    std::optional<DataFolder::Found> found;
    // Whether the file found has been counted among those the chapters use, with whatever is
    // worked out once per file.
    bool counted = false;
    bool readable = false;  // a picture that the picture loader reads
  };

  explicit FileTable(const DataFolder& data) : data_(data) {}

  // The lookup of `name` in `folder` by DataFolder::FindHow, made the first time only.
  Named& Look(const QString& folder, const QString& name);
  // DataFolder::Find, once per name.
  const std::optional<NativePath>& Find(const QString& folder, const QString& name);
  // The name of a sprite code's character picture (SpriteFileName), made once per code.
  const QString& SpriteName(int16_t code);

 private:
  using Name = std::pair<QString, QString>;
  struct HashName {
    size_t operator()(const Name& name) const { return qHash(name.first) ^ qHash(name.second); }
  };

  const DataFolder& data_;
  // References to entries stay good as the tables grow.
  std::unordered_map<Name, Named, HashName> named_;
  std::unordered_map<Name, std::optional<NativePath>, HashName> found_;
  std::unordered_map<int16_t, QString> sprite_names_;
};

}  // namespace kw::check
