/*
 * Reads file names, folders and whole folder trees as bytes, and writes a result file in one go.
 * Listing rests on FolderEntries, which AddFilesUnder calls again for each subfolder while the
 * whole recursion fills the one vector that FilesUnder owns. A folder that cannot be opened gives
 * an empty list, the same as an empty folder, so a caller who must tell them apart asks
 * CanListFolder.
 */
#include "platform/file_listing.h"

#include "platform/sjis.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace kw {

QString ReadableName(const QByteArray& bytes) {
  return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : DecodeCp932(bytes);
}

// Decodes the arguments one by one and returns the untouched bytes of the first whose text
// matches; argv[0] is skipped. Text that matches none is encoded instead.
NativePath NativeArgument(int argc, char** argv, const QString& text) {
  for (int i = 1; i < argc; ++i)
    if (QString::fromLocal8Bit(argv[i]) == text) return NativePath(argv[i]);
  return QFile::encodeName(text);
}

bool IsFolder(const NativePath& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanListFolder(const NativePath& path) {
  DIR* d = ::opendir(path.constData());
  if (!d) return false;
  ::closedir(d);
  return true;
}

std::vector<QByteArray> FolderEntries(const NativePath& path) {
  std::vector<QByteArray> names;
  DIR* d = ::opendir(path.constData());
  if (!d) return names;
  while (const dirent* entry = ::readdir(d)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

void AddFilesUnder(const NativePath& dir, const QByteArray& relative, int depth,
                   std::vector<QByteArray>& files) {
  // Each folder's names come sorted, and a subfolder's files stand where the subfolder does.
  for (const QByteArray& name : FolderEntries(dir)) {
    const NativePath path = dir + '/' + name;
    const QByteArray inside = relative.isEmpty() ? name : relative + '/' + name;
    struct stat st {};
    // stat follows links, so a link counts as what it leads to, and one that leads nowhere is
    // skipped.
    if (::stat(path.constData(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) files.push_back(inside);
    // A folder that links back above itself ends at a depth that no data folder reaches.
    if (S_ISDIR(st.st_mode) && depth < 16) AddFilesUnder(path, inside, depth + 1, files);
  }
}

}  // namespace

std::vector<QByteArray> FilesUnder(const NativePath& path) {
  std::vector<QByteArray> files;
  AddFilesUnder(path, {}, 0, files);
  return files;
}

bool MakeFolder(const QString& path) {
  return QDir().mkpath(path);
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return true;
  if (error) *error = file.errorString();
  return false;
}

}  // namespace kw
