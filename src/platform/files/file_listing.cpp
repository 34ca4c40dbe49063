#include "platform/files/file_listing.h"

#include "platform/text/sjis.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>

namespace kw {

QString ReadableName(const QByteArray& bytes) {
  return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : DecodeCp932(bytes);
}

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

FileIdentity IdentityOfStatus(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

NativePath RealPath(const NativePath& path) {
  char* real = ::realpath(path.constData(), nullptr);
  if (!real) return {};
  NativePath resolved(real);
  std::free(real);
  return resolved;
}

// The walk of FilesUnder. The folders themselves are walked first, every real folder under them
// as it is met; the linked folders met on the way wait in turn, so that a folder that is both
// linked and real is listed under its real name. A folder already walked is not walked again,
// which ends every loop of links at once.
class FileWalk {
 public:
  explicit FileWalk(const NativePath& root) : root_(root), real_root_(RealPath(root)) {
    // A link back to the data folder would list each of its folders again under a new name.
    if (const auto root_id = IdentityOf(root)) walked_.insert(*root_id);
  }

  std::vector<QByteArray> FilesOf(const std::vector<QByteArray>& folders) {
    for (const QByteArray& folder : folders) Take(folder);
    while (!linked_.empty()) {
      const QByteArray folder = linked_.front();
      linked_.pop_front();
      const auto id = IdentityOf(root_ + '/' + folder);
      if (id && walked_.insert(*id).second) Walk(folder);
    }
    std::sort(files_.begin(), files_.end());
    return std::move(files_);
  }

 private:
  void Walk(const QByteArray& folder) {
    for (const QByteArray& name : FolderEntries(root_ + '/' + folder)) Take(folder + '/' + name);
  }

  // One entry, `relative` to the data folder.
  void Take(const QByteArray& relative) {
    const NativePath path = root_ + '/' + relative;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) {
      if (!Inside(RealPath(path)) || ::stat(path.constData(), &st) != 0) return;
      if (S_ISREG(st.st_mode)) files_.push_back(relative);
      if (S_ISDIR(st.st_mode)) linked_.push_back(relative);
      return;
    }
    if (S_ISREG(st.st_mode)) files_.push_back(relative);
    if (S_ISDIR(st.st_mode) && walked_.insert(IdentityOfStatus(st)).second) Walk(relative);
  }

  bool Inside(const NativePath& real) const {
    if (real.isEmpty() || real_root_.isEmpty()) return false;
    if (real_root_ == "/") return true;
    return real == real_root_ || real.startsWith(real_root_ + '/');
  }

  const NativePath root_;
  const NativePath real_root_;
  std::set<FileIdentity> walked_;
  std::deque<QByteArray> linked_;
  std::vector<QByteArray> files_;
};

}  // namespace

std::optional<FileIdentity> IdentityOf(const NativePath& path) {
  struct stat st {};
  if (::stat(path.constData(), &st) != 0) return std::nullopt;
  return IdentityOfStatus(st);
}

std::vector<QByteArray> FilesUnder(const NativePath& root, const std::vector<QByteArray>& folders) {
  return FileWalk(root).FilesOf(folders);
}

bool MakeFolder(const QString& path) {
  return QDir().mkpath(path);
}

}  // namespace kw
