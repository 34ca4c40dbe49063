/*
 * Maps a file read-only and offers its bytes as a view, which is valid only while the QFile that
 * made the mapping lives.
 */
#include "platform/files/mapped_file.h"

#include <QFile>

namespace kw {

MappedFile::MappedFile() = default;
MappedFile::~MappedFile() = default;

bool MappedFile::Open(const QString& path, QString* why) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) {
    if (why) *why = QStringLiteral("%1: %2").arg(path, file->errorString());
    return false;
  }
  bytes_ = {};
  // An empty file cannot be mapped, so it opens with an empty view.
  if (file->size() > 0) {
    const uchar* data = file->map(0, file->size());
    if (!data) {
      if (why) *why = QStringLiteral("%1: %2").arg(path, file->errorString());
      return false;
    }
    bytes_ = std::string_view(reinterpret_cast<const char*>(data), size_t(file->size()));
  }
  // Replacing the old QFile unmaps the earlier file.
  file_ = std::move(file);
  return true;
}

}  // namespace kw
