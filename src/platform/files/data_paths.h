#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

namespace kw {

// A file's path as the system spells it: bytes, not text. A folder's name need not be UTF-8 (a
// game unpacked from a Windows archive often has Shift_JIS names), and text could not hold it.
using NativePath = QByteArray;

// Opens a file for reading; null when it cannot be opened.
std::unique_ptr<QIODevice> OpenForReading(const NativePath& path);

// The program's folder and the game data that lies beside it (dat, img, snd).
class DataFolder {
 public:
  explicit DataFolder(NativePath program_folder);
  explicit DataFolder(const QString& program_folder);

  // The folder of the running executable.
  static DataFolder OfProgram();

  const NativePath& Root() const { return root_; }

  // Finds `name` inside the data folder `folder` ("dat", "img", "snd"), as Windows would open it.
  // The name is used as written, without an extension; a backslash separates folders. Each part
  // of the path is looked for, in this order, as written; without trailing blanks and dots, which
  // Windows drops; in another letter case; and as Shift_JIS bytes, the way names from a Windows
  // archive arrive. A name that would leave the folder (absolute, a drive, a part of nothing but
  // dots and blanks such as "..") is never found. A folder is listed once for the lookups in
  // another letter case or as Shift_JIS bytes, and again only after its entries have changed.
  std::optional<NativePath> Find(const QString& folder, const QString& name) const;

  // How Find found a name: which of its rules any part of the path needed beyond the name as
  // written. The path is the one Find gives.
  struct Found {
    NativePath path;
    bool trimmed = false;     // trailing blanks or dots dropped
    bool other_case = false;  // in another letter case
    bool shift_jis = false;   // as Shift_JIS bytes
  };
  std::optional<Found> FindHow(const QString& folder, const QString& name) const;

  // The path as the scenario names it, for reports: "img\back07".
  static QString Display(const QString& folder, const QString& name) {
    return folder + QLatin1Char('\\') + name;
  }

 private:
  struct Listings;

  std::optional<NativePath> Lookup(const QString& folder, const QString& name) const;

  NativePath root_;
  // The folders listed so far, shared by the copies of this data folder.
  std::shared_ptr<Listings> listings_;
};

}  // namespace kw
