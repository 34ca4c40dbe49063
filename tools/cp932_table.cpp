// Writes the tables the player decodes and encodes code page 932 by
// (src/platform/text/cp932_table.h), as ICU's "windows-31j" converter gives each character on its
// own, so the running game never opens a converter (nor loads ICU's data for one):
//
//   tool_cp932_table <out.cpp>
//
// The build runs it whenever it is built anew. A character the converter gives more than the
// table can hold (two UTF-16 units for a byte pair, three bytes for
// a code point) ends the run with an error, as does a converter that is missing.

#include "platform/text/cp932_table.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using namespace kw::cp932;

[[noreturn]] void Fail(const char* what, unsigned value) {
  std::fprintf(stderr, "tool_cp932_table: %s (0x%X)\n", what, value);
  std::exit(1);
}

// What the converter gives one character's bytes on its own: U+FFFD when it has no character for
// them.
char16_t Decode(const QByteArray& bytes) {
  QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
  if (!decoder.isValid()) Fail("Qt has no windows-31j decoder", 0);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError() || text.isEmpty()) return 0xFFFD;
  if (text.size() != 1) Fail("a character decodes to more than one UTF-16 unit", bytes[0] & 0xFF);
  return text[0].unicode();
}

// The bytes the converter gives one UTF-16 unit on its own, as kw::cp932's encode table holds
// them: one byte as itself, two as lead * 256 + trail, 0 for none.
uint16_t Encode(char16_t c) {
  QStringEncoder encoder("windows-31j", QStringEncoder::Flag::Stateless);
  if (!encoder.isValid()) Fail("Qt has no windows-31j encoder", 0);
  const QByteArray bytes = encoder.encode(QStringView(&c, 1));
  if (encoder.hasError() || bytes.isEmpty()) return 0;
  if (bytes.size() > 2) Fail("a code point encodes to more than two bytes", c);
  const auto first = static_cast<uint16_t>(bytes[0] & 0xFF);
  if (bytes.size() == 1) {
    if (first == 0) Fail("a code point encodes to a NUL byte", c);
    return first;
  }
  return static_cast<uint16_t>(first << 8 | (bytes[1] & 0xFF));
}

// `values` as the lines of an initialiser, twelve to a line.
QByteArray Values(const uint16_t* values, size_t count) {
  QByteArray out;
  for (size_t i = 0; i < count; ++i) {
    out += i % 12 == 0 ? "\n   " : "";
    out += " 0x" + QByteArray::number(values[i], 16).rightJustified(4, '0') + ",";
  }
  return out;
}

void WriteArray(QByteArray& out, const char* declaration, const uint16_t* values, size_t count) {
  out += declaration + QByteArray(" = {") + Values(values, count) + "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tool_cp932_table <out.cpp>\n");
    return 2;
  }

  std::vector<uint16_t> singles(kSingleBytes);
  for (int b = 0x80; b <= 0xFF; ++b)
    singles[b - 0x80] = IsLeadByte(b) ? 0xFFFD : Decode(QByteArray(1, static_cast<char>(b)));
  std::vector<uint16_t> pairs(kLeadBytes * kTrailColumns);
  for (int b = 0; b <= 0xFF; ++b)
    for (int t = kFirstTrail; IsLeadByte(b) && t <= kLastTrail; ++t)
      pairs[LeadRow(b) * kTrailColumns + (t - kFirstTrail)] =
          IsTrailByte(t) ? Decode(QByteArray(1, static_cast<char>(b)) + static_cast<char>(t))
                         : 0xFFFD;

  // The encode table by blocks of 256 code points, each distinct block once: most of the BMP
  // shares the block of zeros.
  std::vector<std::array<uint16_t, 256>> blocks;
  std::map<std::array<uint16_t, 256>, uint16_t> block_index;
  std::vector<uint16_t> block_of(256);
  for (int high = 0; high < 256; ++high) {
    std::array<uint16_t, 256> block{};
    for (int low = 0; low < 256; ++low) {
      const auto c = static_cast<char16_t>(high << 8 | low);
      block[low] = c < 0x80 ? c : Encode(c);
    }
    const auto [it, added] = block_index.emplace(block, static_cast<uint16_t>(blocks.size()));
    if (added) blocks.push_back(block);
    block_of[high] = it->second;
  }

  QByteArray out =
      "// Written by tools/cp932_table.cpp from ICU's windows-31j converter; not to be edited.\n\n"
      "#include \"platform/text/cp932_table.h\"\n\nnamespace kw::cp932 {\n\n";
  WriteArray(out, "const char16_t kSingleByteChars[kSingleBytes]", singles.data(), singles.size());
  WriteArray(out, "const char16_t kPairChars[kLeadBytes * kTrailColumns]", pairs.data(),
             pairs.size());
  WriteArray(out, "const uint16_t kEncodeBlockOf[256]", block_of.data(), block_of.size());
  out += "const uint16_t kEncodeBlocks[][256] = {\n";
  for (const auto& block : blocks) out += "  {" + Values(block.data(), block.size()) + "\n  },\n";
  out += "};\n\n}  // namespace kw::cp932\n";

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
    std::fprintf(stderr, "tool_cp932_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
