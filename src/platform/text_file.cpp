/*
 * Reads a file forward one line at a time through a byte buffer, and decodes a line from CP932
 * when asked. Open makes the first fill, RawLineInput cuts lines out of the buffer and calls Fill
 * when it runs short, and Eof weighs the unread bytes together with the state of the file. CR, LF
 * and CR LF each end a line.
 */
#include "platform/text_file.h"

#include "platform/sjis.h"

namespace kw {

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

SequentialFile::SequentialFile() = default;
SequentialFile::~SequentialFile() = default;

bool SequentialFile::Open(const NativePath& path) {
  Close();
  auto file = OpenForReading(path);
  if (!file) return false;
  file_ = std::move(file);
  path_ = path;
  buffer_.clear();
  pos_ = 0;
  at_file_end_ = false;
  line_number_ = 0;
  Fill();
  return true;
}

bool SequentialFile::IsOpen() const {
  return file_ != nullptr;
}

// Drops the consumed bytes first and sets pos_ to 0, so an index into buffer_ taken before the
// call no longer holds.
void SequentialFile::Fill() {
  if (!file_ || at_file_end_) return;
  if (pos_ > 0) {
    buffer_.remove(0, pos_);
    pos_ = 0;
  }
  const QByteArray more = file_->read(kChunk);
  if (more.isEmpty()) {
    at_file_end_ = true;
  } else {
    buffer_ += more;
  }
}

bool SequentialFile::Eof() const {
  if (!file_) return true;
  return pos_ >= buffer_.size() && (at_file_end_ || file_->atEnd());
}

QByteArray SequentialFile::RawLineInput() {
  if (!file_) return {};
  for (;;) {
    for (qsizetype i = pos_; i < buffer_.size(); ++i) {
      const char c = buffer_[i];
      if (c != '\r' && c != '\n') continue;
      // A CR at the end of the buffer may be followed by its LF in the next chunk.
      if (c == '\r' && i + 1 == buffer_.size() && !at_file_end_) break;
      QByteArray line = buffer_.mid(pos_, i - pos_);
      pos_ = i + 1;
      if (c == '\r' && pos_ < buffer_.size() && buffer_[pos_] == '\n') ++pos_;
      ++line_number_;
      if (pos_ >= buffer_.size()) Fill();
      return line;
    }
    if (at_file_end_) {
      // A last line without a terminator still counts: "ab\ncd" gives "ab", then "cd".
      QByteArray line = buffer_.mid(pos_);
      pos_ = buffer_.size();
      ++line_number_;
      return line;
    }
    Fill();
  }
}

QString SequentialFile::LineInput() {
  return DecodeCp932(RawLineInput());
}

void SequentialFile::Close() {
  file_.reset();
  buffer_.clear();
  pos_ = 0;
  at_file_end_ = true;
}

}  // namespace kw
