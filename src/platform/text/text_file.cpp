#include "platform/text/text_file.h"

#include "platform/text/sjis.h"

#include <algorithm>
#include <cstring>

namespace kw {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Where the first CR or LF in data[from, to) is, or `to`. The search goes in short blocks, so
// that a search for the one never runs far past the other in a file of short lines.
qsizetype FindLineEnd(const char* data, qsizetype from, qsizetype to) {
  constexpr qsizetype kBlock = 256;
  for (qsizetype at = from; at < to; at += kBlock) {
    const qsizetype end = std::min(at + kBlock, to);
    const auto* lf = static_cast<const char*>(std::memchr(data + at, '\n', end - at));
    const qsizetype lf_at = lf ? lf - data : end;
    const auto* cr = static_cast<const char*>(std::memchr(data + at, '\r', lf_at - at));
    if (cr) return cr - data;
    if (lf) return lf_at;
  }
  return to;
}

}  // namespace

SequentialFile::SequentialFile() = default;
SequentialFile::~SequentialFile() = default;

bool SequentialFile::Open(const NativePath& path) {
  Close();
  auto file = OpenForReading(path);
  if (!file) return false;
  file_ = std::move(file);
  path_ = path;
  buffer_.clear();
  pos_ = scan_ = 0;
  at_file_end_ = false;
  line_number_ = 0;
  Fill();
  return true;
}

void SequentialFile::Fill() {
  if (!file_ || at_file_end_) return;
  if (pos_ > 0) {
    buffer_.remove(0, pos_);
    scan_ -= pos_;
    pos_ = 0;
  }
  // Read straight onto the end of the buffer, which grows by doubling while a long line fills it.
  const qsizetype kept = buffer_.size();
  if (buffer_.capacity() < kept + kChunk)
    buffer_.reserve(std::max(kept + kChunk, 2 * buffer_.capacity()));
  buffer_.resize(kept + kChunk);
  const qint64 got = file_->read(buffer_.data() + kept, kChunk);
  buffer_.resize(kept + std::max<qint64>(got, 0));
  if (got <= 0) at_file_end_ = true;
}

QByteArray SequentialFile::TakeLine(qsizetype end, qsizetype next) {
  QByteArray line;
  if (end - pos_ > buffer_.size() - next) {
    // A line longer than what follows it: the buffer becomes the line, and what follows is
    // copied instead.
    QByteArray rest = buffer_.mid(next);
    line = std::move(buffer_);
    line.truncate(end);
    line.remove(0, pos_);
    buffer_ = std::move(rest);
    pos_ = scan_ = 0;
  } else {
    line = buffer_.mid(pos_, end - pos_);
    pos_ = scan_ = next;
  }
  ++line_number_;
  return line;
}

bool SequentialFile::Eof() const {
  if (!file_) return true;
  return pos_ >= buffer_.size() && (at_file_end_ || file_->atEnd());
}

QByteArray SequentialFile::RawLineInput() {
  if (!file_) return {};
  for (;;) {
    // The bytes from pos_ to scan_ hold no line end: each byte is looked at once, however many
    // chunks a long line spans.
    const char* data = buffer_.constData();
    const qsizetype size = buffer_.size();
    const qsizetype i = FindLineEnd(data, scan_, size);
    // A CR at the end of the buffer may be followed by its LF in the next chunk.
    const bool cr_may_go_on = i + 1 == size && data[i] == '\r' && !at_file_end_;
    if (i < size && !cr_may_go_on) {
      const bool cr_lf = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
      QByteArray line = TakeLine(i, i + (cr_lf ? 2 : 1));
      line_ended_ = true;
      if (pos_ >= buffer_.size()) Fill();
      return line;
    }
    if (at_file_end_) {
      line_ended_ = false;
      return TakeLine(size, size);
    }
    scan_ = i;
    Fill();
  }
}

QString SequentialFile::LineInput() {
  return DecodeCp932(RawLineInput());
}

void SequentialFile::Close() {
  file_.reset();
  buffer_.clear();
  pos_ = scan_ = 0;
  at_file_end_ = true;
}

}  // namespace kw
