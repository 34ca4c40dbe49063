#pragma once

#include "platform/files/mapped_file.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kw {

// One entry of the dictionary: a headword, its reading (empty for a word written in kana alone)
// and its senses, each the glosses of one meaning.
struct EdictEntry {
  QString headword;
  QString reading;
  std::vector<QStringList> senses;
  bool common = false;  // marked (P): a word in common use
  // The first sense's tags: its parts of speech ("n", "v5r", "prt") and remarks ("uk").
  QStringList tags;
};

// The EDICT dictionary as Debian's `edict` installs it (/usr/share/edict/edict): EUC-JP, one
// entry a line, `時計 [とけい] /(n) clock/watch/timepiece/(P)/`, several lines for a headword
// with several readings. The file is mapped, not copied, and indexed by headword and by reading;
// an entry's text is decoded only when it is looked up.
class EdictIndex {
 public:
  static constexpr const char* kDebianFile = "/usr/share/edict/edict";

  // Maps and indexes `path`; false, with the reason in `why`, when it cannot be read.
  bool Open(const QString& path, QString* why);

  // The entry for a word written `written` (its dictionary form), read `reading` and of the part
  // of speech `part` (MeCab's: 名詞, 助詞...): among the lines of that headword one of that part
  // of speech before one of that reading, before a common one, before the first; a word written
  // in kana alone is also looked for among the readings. None when nothing matches.
  std::optional<EdictEntry> Find(const QString& written, const QString& reading,
                                 const QString& part = {}) const;

  size_t Keys() const { return keys_.size(); }

 private:
  struct Key {
    uint32_t line;  // where the entry's line begins
    uint32_t at;    // where the key begins
    uint16_t size;
    bool reading;  // a reading, not a headword
  };
  std::string_view KeyText(const Key& key) const { return bytes_.substr(key.at, key.size); }
  void IndexLine(size_t line, size_t end);
  std::vector<const Key*> Lines(std::string_view key) const;

  MappedFile file_;
  std::string_view bytes_;
  std::vector<Key> keys_;
};

// An entry's line, decoded and taken apart.
EdictEntry ParseEdictLine(const QString& line);

}  // namespace kw
