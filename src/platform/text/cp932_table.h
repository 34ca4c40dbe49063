#pragma once

#include <cstdint>

// Code page 932's bytes and the tables the player decodes and encodes it by. The tables are
// written at build time by tools/cp932_table.cpp, from ICU's "windows-31j" converter asked about
// each character on its own, so reading and drawing text never opens a converter.
namespace kw::cp932 {

constexpr bool IsLeadByte(int b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsTrailByte(int b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

constexpr int kSingleBytes = 0x80;  // the bytes 0x80 to 0xFF
constexpr int kLeadBytes = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;
constexpr int kTrailColumns = kLastTrail - kFirstTrail + 1;  // 0x7F's column is never read

// A lead byte's row among the pairs: 0x81 to 0x9F, then 0xE0 to 0xFC.
constexpr int LeadRow(int lead) {
  return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

// What each byte from 0x80 up decodes to alone, U+FFFD where code page 932 has no character (and
// at the lead bytes, which are no character alone).
extern const char16_t kSingleByteChars[kSingleBytes];
// What each pair decodes to, row by row of lead bytes, by trail byte from 0x40; U+FFFD where
// the pair is no character.
extern const char16_t kPairChars[kLeadBytes * kTrailColumns];

// The bytes of each UTF-16 unit: one byte as itself, two as lead * 256 + trail, 0 where code page
// 932 has none. Found in kEncodeBlocks[kEncodeBlockOf[unit >> 8]][unit & 0xFF].
extern const uint16_t kEncodeBlockOf[256];
extern const uint16_t kEncodeBlocks[][256];

}  // namespace kw::cp932
