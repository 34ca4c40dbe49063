#pragma once

#include <QString>

#include <memory>
#include <string_view>

class QFile;

namespace kw {

// A file read whole through the system's memory mapping: its bytes are the file's pages, loaded
// as they are first read and shared with every other program that reads the file, so a large
// dictionary costs no copy.
class MappedFile {
 public:
  MappedFile();
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps `path`; false, with the reason in `why`, when it cannot be read.
  bool Open(const QString& path, QString* why);
  std::string_view Bytes() const { return bytes_; }

 private:
  std::unique_ptr<QFile> file_;
  std::string_view bytes_;
};

}  // namespace kw
