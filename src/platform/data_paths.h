#pragma once

#include <QString>

#include <optional>

namespace kw {

// The program's folder and the game data that lies beside it (dat, img, snd).
class DataFolder {
 public:
  explicit DataFolder(QString program_folder) : root_(std::move(program_folder)) {}

  // The folder of the running executable.
  static DataFolder OfProgram();

  const QString& Root() const { return root_; }

  // Finds `name` inside the data folder `folder` ("dat", "img", "snd"). The name is used as
  // written, without an extension; a backslash separates folders as on the system the data comes
  // from; when no file has the exact name, one whose name differs only in letter case is taken.
  // A name that would leave the folder (absolute, or with a ".." part) is never found.
  std::optional<QString> Find(const QString& folder, const QString& name) const;

  // The path as the scenario names it, for reports: "img\back07".
  static QString Display(const QString& folder, const QString& name) {
    return folder + QLatin1Char('\\') + name;
  }

 private:
  QString root_;
};

}  // namespace kw
