#pragma once

#include "platform/files/data_paths.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kw {

// Sequential text input, as the chapter runner reads a scenario file: open, test for the end,
// read one line, close. A line ends at CR LF, or at a lone CR or LF (files edited on Linux); the
// line end is not part of the line, the last line counts without one, and a line end at the very
// end of the file adds no empty line. Each line is decoded from code page 932 as it is read.
class SequentialFile {
 public:
  SequentialFile();
  ~SequentialFile();

  // Opens `path` for input; false when it cannot be opened.
  bool Open(const NativePath& path);
  bool Eof() const;
  // The next line, decoded. Reading past the end gives an empty line.
  QString LineInput();
  // The raw bytes of the next line, without decoding.
  QByteArray RawLineInput();
  void Close();

  const NativePath& Path() const { return path_; }
  // Number of the line read last, from 1.
  int LineNumber() const { return line_number_; }
  // Whether the line read last ended with a line end; a last line that runs to the end of the
  // file has none.
  bool LineEnded() const { return line_ended_; }

 private:
  void Fill();
  // The bytes from pos_ to `end`, counted as the next line; the line after it starts at `next`.
  QByteArray TakeLine(qsizetype end, qsizetype next);

  std::unique_ptr<QIODevice> file_;
  NativePath path_;
  QByteArray buffer_;
  qsizetype pos_ = 0;   // start of the next line in buffer_
  qsizetype scan_ = 0;  // where the search for its line end goes on
  bool at_file_end_ = true;
  int line_number_ = 0;
  bool line_ended_ = false;
};

}  // namespace kw
