#include "platform/data_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kw {

DataFolder DataFolder::OfProgram() {
  return DataFolder(QCoreApplication::applicationDirPath());
}

namespace {

// The entry of `dir` called `part`, exactly or else ignoring letter case.
std::optional<QString> FindEntry(const QString& dir, const QString& part) {
  const QString exact = dir + QLatin1Char('/') + part;
  if (QFileInfo::exists(exact)) return exact;
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries)
    if (entry.compare(part, Qt::CaseInsensitive) == 0) return dir + QLatin1Char('/') + entry;
  return std::nullopt;
}

}  // namespace

std::optional<QString> DataFolder::Find(const QString& folder, const QString& name) const {
  QString relative = name;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (relative.startsWith(QLatin1Char('/'))) return std::nullopt;
  if (relative.size() >= 2 && relative[1] == QLatin1Char(':')) return std::nullopt;  // C:...

  QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const QStringList name_parts = relative.split(QLatin1Char('/'));
  for (const QString& part : name_parts) {
    if (part == QLatin1String("..")) return std::nullopt;
    if (part.isEmpty() || part == QLatin1String(".")) continue;
    parts << part;
  }
  if (parts.size() <= folder.split(QLatin1Char('/'), Qt::SkipEmptyParts).size())
    return std::nullopt;  // no file name at all

  QString path = root_;
  for (const QString& part : parts) {
    auto found = FindEntry(path, part);
    if (!found) return std::nullopt;
    path = *found;
  }
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

}  // namespace kw
