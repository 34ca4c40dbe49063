#pragma once

#include "platform/files/data_paths.h"

#include <QByteArray>

namespace kw::test {

// A temporary folder handled by its bytes: QTemporaryDir cannot remove a name that is no UTF-8.
class NativeTempDir {
 public:
  NativeTempDir();
  ~NativeTempDir();
  NativeTempDir(const NativeTempDir&) = delete;
  NativeTempDir& operator=(const NativeTempDir&) = delete;

  const NativePath& Path() const { return path_; }

 private:
  NativePath path_;
};

// Writes the file `relative` under `root`, making the folders on its way; the names are raw bytes.
void MakeFile(const NativePath& root, const QByteArray& relative, const QByteArray& bytes = {});

// Removes `path` and everything under it.
void RemoveTree(const NativePath& path);

}  // namespace kw::test
