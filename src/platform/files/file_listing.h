#pragma once

#include "platform/files/data_paths.h"

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>
#include <vector>

namespace kw {

// What the programs that look over a data folder from outside need of the file system, beside
// DataFolder's own lookup: reading names as bytes, listing folders and writing their results.

// A file's name as people read it: UTF-8 when its bytes are, Shift_JIS otherwise (the names of
// a game unpacked from a Windows archive).
QString ReadableName(const QByteArray& bytes);

// The bytes of the command-line argument that Qt gave as `text`: a folder's name need not be
// UTF-8, and the text Qt makes of it could not name it again.
NativePath NativeArgument(int argc, char** argv, const QString& text);

bool IsFolder(const NativePath& path);
// Whether the folder's names can be read.
bool CanListFolder(const NativePath& path);
// The names in a folder, in byte order.
std::vector<QByteArray> FolderEntries(const NativePath& path);

// The file a path names, links followed, as the system tells files apart: every name of one file,
// a link to it or a hard link, has the same identity.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
// None when there is no such file.
std::optional<FileIdentity> IdentityOf(const NativePath& path);

// Every regular file in the folders `folders` of the data folder `root` and in the folders under
// them, as paths relative to `root` ("img/sub/ed05"), in byte order. Each folder is walked once,
// whatever links lead to it, and under its own name before a link's. A link is followed only when
// it leads to a file or folder inside `root`; a link to a file counts as a file of that name.
std::vector<QByteArray> FilesUnder(const NativePath& root, const std::vector<QByteArray>& folders);

// Makes a folder with the folders on its way; false when it cannot be made.
bool MakeFolder(const QString& path);

}  // namespace kw
