#include "platform/text/sjis.h"

#include "platform/text/cp932_table.h"

namespace kw {

namespace {

using namespace cp932;

// Each byte's row of pairs, or -1 for a byte that is no lead byte.
struct LeadRows {
  int row[256];
};
constexpr LeadRows kLeadRows = [] {
  LeadRows rows{};
  for (int b = 0; b < 256; ++b) rows.row[b] = IsLeadByte(b) ? LeadRow(b) : -1;
  return rows;
}();

uint16_t EncodedUnit(char16_t c) {
  return kEncodeBlocks[kEncodeBlockOf[c >> 8]][c & 0xFF];
}

}  // namespace

QString DecodeCp932(const QByteArray& bytes) {
  // Character by character: a bad sequence is U+FFFD, never U+001A, which a file may also hold as
  // a real byte; every byte below 0x80 is itself (IBM's table, which ICU's follows, swaps 0x1A,
  // 0x1C and 0x7F about). A character of one or two bytes is one UTF-16 unit, so the text is
  // written in place, into room for one unit a byte.
  if (bytes.isEmpty()) return {};
  const char* p = bytes.constData();
  const qsizetype n = bytes.size();
  QString text(n, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  qsizetype written = 0;
  for (qsizetype i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (b < 0x80) {
      out[written++] = b;
      i += 1;
      continue;
    }
    const int row = kLeadRows.row[b];
    if (row < 0) {
      out[written++] = kSingleByteChars[b - 0x80];
      i += 1;
      continue;
    }
    const auto t = static_cast<unsigned char>(i + 1 < n ? p[i + 1] : 0);
    if (!IsTrailByte(t)) {
      out[written++] = 0xFFFD;  // a lead byte without its trail byte, which is read on its own
      i += 1;
      continue;
    }
    out[written++] = kPairChars[row * kTrailColumns + (t - kFirstTrail)];
    i += 2;
  }
  text.truncate(written);
  return text;
}

QByteArray EncodeCp932(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    // A high surrogate is taken with the unit after it, whatever that is, as one character
    // code page 932 cannot hold (it has nothing beyond the BMP).
    if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
      bytes += '?';
      ++i;
      continue;
    }
    const uint16_t code = EncodedUnit(c);
    if (code == 0) {
      bytes += '?';
    } else {
      if (code > 0xFF) bytes += static_cast<char>(code >> 8);
      bytes += static_cast<char>(code & 0xFF);
    }
  }
  return bytes;
}

}  // namespace kw
