/*
 * Makes and removes files by system calls on raw bytes, with a temporary folder that lives as long
 * as its NativeTempDir.
 */
#include "support/native_files.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace kw::test {

NativeTempDir::NativeTempDir() {
  QByteArray name = QFile::encodeName(QDir::tempPath()) + "/kw_pellimor-XXXXXX";
  if (::mkdtemp(name.data())) path_ = name;
  EXPECT_FALSE(path_.isEmpty()) << "no temporary folder";
}

NativeTempDir::~NativeTempDir() {
  if (!path_.isEmpty()) RemoveTree(path_);
}

void MakeFile(const NativePath& root, const QByteArray& relative, const QByteArray& bytes) {
  NativePath path = root;
  const QList<QByteArray> parts = relative.split('/');
  // The last part is the file itself: "a/b/c" makes the folders a and b, and a folder that exists
  // already is kept.
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    path += '/' + parts[i];
    ::mkdir(path.constData(), 0755);
  }
  path += '/' + parts.last();
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  ::close(fd);
  ASSERT_EQ(written, bytes.size()) << path.constData();
}

// FTW_DEPTH gives a folder's contents before the folder, which can be removed only once empty;
// FTW_PHYS keeps the walk from following links.
void RemoveTree(const NativePath& path) {
  ::nftw(
      path.constData(),
      [](const char* entry, const struct stat*, int, struct FTW*) { return std::remove(entry); },
      16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace kw::test
