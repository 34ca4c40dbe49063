#include "platform/data_paths.h"

#include "platform/file_listing.h"
#include "platform/runtime_error.h"
#include "platform/sjis.h"
#include "platform/trace.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace kw {

std::unique_ptr<QIODevice> OpenForReading(const NativePath& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  auto file = std::make_unique<QFile>();
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ||
      !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  return file;
}

namespace {

// Entries of a folder by their letters folded the way QString::compare(Qt::CaseInsensitive)
// folds them: each UTF-16 unit folded on its own, a low surrogate together with the high one
// before it. Two names compare equal without case exactly when their keys are equal.
using FoldKey = std::u32string;
using FoldIndex = std::unordered_map<FoldKey, std::vector<size_t>>;  // entries in byte order

FoldKey FoldedLetters(const QString& text) {
  FoldKey key;
  key.reserve(static_cast<size_t>(text.size()));
  char32_t last = 0;
  for (const QChar c : text) {
    char32_t unit = c.unicode();
    if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
      unit = QChar::surrogateToUcs4(static_cast<char16_t>(last), static_cast<char16_t>(unit));
    last = c.unicode();
    key.push_back(QChar::toCaseFolded(unit));
  }
  return key;
}

// A folder's names as listed at one moment, with what the lookups in another letter case need.
struct FolderListing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  // Listed long enough after the folder last changed that any later change gives it another
  // modification time (file systems keep these times in steps of up to two seconds): only then
  // can the listing stand for the folder while its time stays the same.
  bool settled = false;
  std::vector<QByteArray> entries;  // in byte order
  std::optional<FoldIndex> utf8;    // the entries that are UTF-8, as text
  std::optional<FoldIndex> cp932;   // every entry read as Shift_JIS

  const FoldIndex& Utf8() {
    if (!utf8) {
      utf8.emplace();
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].isValidUtf8())
          (*utf8)[FoldedLetters(QString::fromUtf8(entries[i]))].push_back(i);
    }
    return *utf8;
  }
  const FoldIndex& Cp932() {
    if (!cp932) {
      cp932.emplace();
      for (size_t i = 0; i < entries.size(); ++i)
        (*cp932)[FoldedLetters(DecodeCp932(entries[i]))].push_back(i);
    }
    return *cp932;
  }
};

constexpr long long kSettleNanoseconds = 2'000'000'000LL;

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

struct DataFolder::Listings {
  std::map<NativePath, FolderListing> folders;
};

DataFolder::DataFolder(NativePath program_folder)
    : root_(std::move(program_folder)), listings_(std::make_shared<Listings>()) {}

DataFolder::DataFolder(const QString& program_folder)
    : DataFolder(QFile::encodeName(program_folder)) {}

DataFolder DataFolder::OfProgram() {
  // Read from the system as bytes: Qt's own answer is text, which loses a folder name that is
  // not UTF-8.
  QByteArray exe(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), static_cast<size_t>(exe.size()));
    if (n < 0) break;
    if (n < exe.size()) {
      exe.truncate(n);
      const qsizetype slash = exe.lastIndexOf('/');
      if (slash < 0) break;
      return DataFolder(exe.left(std::max<qsizetype>(slash, 1)));
    }
    exe.resize(exe.size() * 2);
  }
  return DataFolder(QCoreApplication::applicationDirPath());
}

namespace {

// Windows drops trailing blanks and dots from every part of a path.
QString WithoutTrailingBlanksAndDots(const QString& part) {
  qsizetype n = part.size();
  while (n > 0 && (part[n - 1] == QLatin1Char(' ') || part[n - 1] == QLatin1Char('.'))) --n;
  return part.left(n);
}

bool Exists(const NativePath& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0;
}

bool IsRegularFile(const NativePath& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The Shift_JIS bytes of `text`, when code page 932 holds every character of it.
std::optional<QByteArray> Cp932Name(const QString& text) {
  QByteArray bytes = EncodeCp932(text);
  if (DecodeCp932(bytes) != text) return std::nullopt;
  return bytes;
}

// The listing of `dir`, listed afresh when the folder has changed since or had changed too
// recently to tell.
FolderListing& Listed(std::map<NativePath, FolderListing>& folders, const NativePath& dir) {
  struct stat st {};
  if (::stat(dir.constData(), &st) != 0) {
    FolderListing& gone = folders[dir];
    gone = FolderListing{};
    return gone;
  }
  FolderListing& listing = folders[dir];
  if (listing.settled && listing.device == st.st_dev && listing.inode == st.st_ino &&
      Nanoseconds(listing.modified) == Nanoseconds(st.st_mtim))
    return listing;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  listing = FolderListing{};
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  listing.settled = Nanoseconds(now) - Nanoseconds(st.st_mtim) >= kSettleNanoseconds;
  // In byte order, so that a choice among several names is always the same one.
  listing.entries = FolderEntries(dir);
  return listing;
}

// The entry of `dir` that `part` names, by the order of preference of DataFolder::Find.
std::optional<NativePath> FindEntry(const NativePath& dir, const QString& part,
                                    std::map<NativePath, FolderListing>& folders) {
  QStringList wanted{part};
  if (const QString trimmed = WithoutTrailingBlanksAndDots(part); trimmed != part)
    wanted << trimmed;
  const auto child = [&dir](const QByteArray& entry) { return dir + '/' + entry; };

  for (const QString& name : wanted)
    if (const NativePath path = child(name.toUtf8()); Exists(path)) return path;

  FolderListing& listing = Listed(folders, dir);
  const std::vector<QByteArray>& entries = listing.entries;
  for (const QString& name : wanted)
    if (const auto it = listing.Utf8().find(FoldedLetters(name)); it != listing.Utf8().end())
      return child(entries[it->second.front()]);

  std::vector<std::pair<QString, QByteArray>> cp932;  // names whose bytes differ from UTF-8
  for (const QString& name : wanted)
    if (auto bytes = Cp932Name(name); bytes && *bytes != name.toUtf8())
      cp932.emplace_back(name, *bytes);
  for (const auto& [name, bytes] : cp932)
    if (std::binary_search(entries.begin(), entries.end(), bytes)) return child(bytes);
  // In another letter case, compared as text, so that a trail byte that happens to be a letter
  // is never folded on its own.
  for (const auto& [name, bytes] : cp932)
    if (const auto it = listing.Cp932().find(FoldedLetters(name)); it != listing.Cp932().end())
      return child(entries[it->second.front()]);
  return std::nullopt;
}

// The parts of the path that Find looks for one by one: the folder's, then the name's; none
// when the name would leave the folder or names no file.
std::optional<QStringList> PathParts(const QString& folder, const QString& name) {
  QString relative = name;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (relative.startsWith(QLatin1Char('/'))) return std::nullopt;
  if (relative.size() >= 2 && relative[1] == QLatin1Char(':')) return std::nullopt;  // C:...

  const QStringList folder_parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QStringList parts = folder_parts;
  for (const QString& part : relative.split(QLatin1Char('/'))) {
    if (part.isEmpty() || part == QLatin1String(".")) continue;
    // Trimmed as Windows trims it, such a part ("..", "...", ". .") would be this folder or the
    // one above.
    if (WithoutTrailingBlanksAndDots(part).isEmpty()) return std::nullopt;
    if (part.contains(QChar(0))) return std::nullopt;  // the system would stop the name there
    parts << part;
  }
  if (parts.size() <= folder_parts.size()) return std::nullopt;  // no file name at all
  return parts;
}

}  // namespace

std::optional<NativePath> DataFolder::Lookup(const QString& folder, const QString& name) const {
  const std::optional<QStringList> parts = PathParts(folder, name);
  if (!parts) return std::nullopt;

  NativePath path = root_;
  for (const QString& part : *parts) {
    auto found = FindEntry(path, part, listings_->folders);
    if (!found) return std::nullopt;
    path = *found;
  }
  if (!IsRegularFile(path)) return std::nullopt;
  return path;
}

std::optional<NativePath> DataFolder::Find(const QString& folder, const QString& name) const {
  auto found = Lookup(folder, name);
  // The names are the data's and the folders the user's: their control characters are
  // written out, so each look-up stays one line that does nothing to the terminal.
  qCDebug(lcScenario).noquote() << "look up" << WithControlsWrittenOut(Display(folder, name))
                                << "->"
                                << (found ? WithControlsWrittenOut(QFile::decodeName(*found))
                                          : QStringLiteral("not found"));
  return found;
}

std::optional<DataFolder::Found> DataFolder::FindHow(const QString& folder,
                                                     const QString& name) const {
  const std::optional<QStringList> parts = PathParts(folder, name);
  const std::optional<NativePath> path = Lookup(folder, name);
  if (!parts || !path) return std::nullopt;
  // Each entry on the path found stands for one part of the name, in order.
  const QList<QByteArray> entries = path->mid(root_.size() + 1).split('/');
  Found found{*path};
  for (qsizetype i = 0; i < parts->size() && i < entries.size(); ++i) {
    const QString& part = (*parts)[i];
    const QByteArray& entry = entries[i];
    if (entry == part.toUtf8()) continue;
    const QString trimmed = WithoutTrailingBlanksAndDots(part);
    const auto names_it = [&](const QString& text) {
      return text.compare(part, Qt::CaseInsensitive) == 0 ||
             text.compare(trimmed, Qt::CaseInsensitive) == 0;
    };
    const bool utf8 = entry.isValidUtf8() && names_it(QString::fromUtf8(entry));
    const QString text = utf8 ? QString::fromUtf8(entry) : DecodeCp932(entry);
    found.shift_jis = found.shift_jis || !utf8;
    found.other_case = found.other_case || (text != part && text != trimmed);
    found.trimmed = found.trimmed || text.compare(part, Qt::CaseInsensitive) != 0;
  }
  return found;
}

}  // namespace kw
