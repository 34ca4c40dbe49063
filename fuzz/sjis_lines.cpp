// The scenario file reader on arbitrary bytes. The first byte places the rest just before the
// reader's 64 KiB chunk boundary, where a CR LF can be cut in two; the lines read must be the
// file's lines by the reader's own rule, and each must decode.

#include "fuzz/fuzz_support.h"
#include "platform/text/sjis.h"
#include "platform/text/text_file.h"

#include <vector>

namespace {

using kw::fuzz::Check;

// The lines of `bytes`: CR LF, a lone CR or a lone LF ends a line; a line end at the very end of
// the file adds no empty line.
std::vector<QByteArray> ExpectedLines(const QByteArray& bytes) {
  std::vector<QByteArray> lines;
  QByteArray line;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.isEmpty()) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kw;
  fuzz::Harness& harness = fuzz::TheHarness();
  if (size == 0) return 0;
  const qsizetype chunk = 64 * 1024;
  const qsizetype lead = (data[0] & 0x80) ? chunk - (data[0] & 0x7F) : 0;
  QByteArray bytes(lead, 'a');
  if (lead > 0) bytes += "\r\n";
  bytes += QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QString path = harness.data.path() + QStringLiteral("/lines");
  fuzz::WriteFile(path, bytes);

  const std::vector<QByteArray> expected = ExpectedLines(bytes);
  SequentialFile file;
  Check(file.Open(QFile::encodeName(path)), "cannot open");
  std::vector<QByteArray> read;
  while (!file.Eof()) {
    read.push_back(file.RawLineInput());
    Check(file.LineNumber() == static_cast<int>(read.size()), "line number");
    Check(read.size() <= expected.size() + 1, "more lines than the file holds");
  }
  Check(read == expected, "lines differ from the file's lines");

  for (const QByteArray& line : read) {
    const QString text = DecodeCp932(line);
    // Every byte gives at most one character; a pair gives one.
    Check(text.size() <= line.size(), "decoded line longer than its bytes");
  }
  return 0;
}
