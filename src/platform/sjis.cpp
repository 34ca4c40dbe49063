#include "platform/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>

namespace kw {

namespace {

constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsTrailByte(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Qt's table follows IBM's in three control bytes (0x1A, 0x1C and 0x7F are swapped about);
// Windows maps every byte below 0x80 to itself.
bool IsSwappedControl(char16_t c) {
  return c == 0x1A || c == 0x1C || c == 0x7F;
}
bool HasSwappedControl(QStringView text) {
  for (const QChar c : text)
    if (IsSwappedControl(c.unicode())) return true;
  return false;
}

// Decodes one character's bytes; U+FFFD when the table has no character for them.
QString DecodeOne(const char* bytes, qsizetype length) {
  QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(QByteArrayView(bytes, length));
  if (decoder.hasError() || text.isEmpty()) return QString(QChar(0xFFFD));
  return text;
}

// What each character above seven bits decodes to, remembered from the first time it is met:
// asking the decoder costs a decoder of its own each time, far more than looking the answer up.
// The bytes above 0x7F that are no lead byte come first, then the pairs, row by row of lead
// bytes. U+FFFF, which code page 932 has no bytes for, marks a character that decodes to more
// than one UTF-16 unit; such a one is decoded anew each time.
constexpr char16_t kNotYetDecoded = 0;
constexpr char16_t kSeveralUnits = 0xFFFF;
constexpr int kLeadBytes = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr int kTrailBytes = 0xFC - 0x40 + 1;
constinit std::atomic<char16_t> remembered[0x80 + kLeadBytes * kTrailBytes] = {};

// Each byte's row of pairs among the remembered characters, or -1 for a byte that is no lead
// byte.
struct LeadRows {
  int row[256];
};
constexpr LeadRows kLeadRows = [] {
  LeadRows rows{};
  int next = 0;
  for (int b = 0; b < 256; ++b)
    rows.row[b] = IsLeadByte(static_cast<unsigned char>(b)) ? next++ : -1;
  return rows;
}();

// Decodes the character of `length` bytes and remembers what it gives: its one UTF-16 unit, or
// kSeveralUnits.
char16_t Learn(std::atomic<char16_t>& slot, const char* bytes, qsizetype length) {
  const QString one = DecodeOne(bytes, length);
  const char16_t c = one.size() == 1 ? one[0].unicode() : kSeveralUnits;
  slot.store(c, std::memory_order_relaxed);
  return c;
}

}  // namespace

QString DecodeCp932(const QByteArray& bytes) {
  // Character by character, each as the decoder gives it on its own: the decoder run over a
  // whole line marks a bad sequence with U+001A, which a file may also hold as a real byte, and
  // it takes three control bytes from IBM's table. A character of one or two bytes gives one
  // UTF-16 unit (but for a kSeveralUnits one), so the text is written in place, into room for
  // one unit a byte.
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
    qsizetype length = 1;
    std::atomic<char16_t>* slot = &remembered[b - 0x80];
    if (const int row = kLeadRows.row[b]; row >= 0) {
      const auto t = static_cast<unsigned char>(i + 1 < n ? p[i + 1] : 0);
      if (!IsTrailByte(t)) {
        out[written++] = 0xFFFD;  // a lead byte without its trail byte
        i += 1;
        continue;
      }
      length = 2;
      slot = &remembered[0x80 + row * kTrailBytes + (t - 0x40)];
    }
    char16_t c = slot->load(std::memory_order_relaxed);
    if (c == kNotYetDecoded) c = Learn(*slot, p + i, length);
    i += length;
    if (c != kSeveralUnits) {
      out[written++] = c;
      continue;
    }
    const QString several = DecodeOne(p + i - length, length);
    text.resize(written + several.size() + (n - i));
    out = reinterpret_cast<char16_t*>(text.data());
    std::copy(several.utf16(), several.utf16() + several.size(), out + written);
    written += several.size();
  }
  text.truncate(written);
  return text;
}

QByteArray EncodeCp932(const QString& text) {
  QStringEncoder encoder("windows-31j", QStringEncoder::Flag::Stateless);
  QByteArray whole = encoder.encode(text);
  if (!encoder.hasError() && !HasSwappedControl(QStringView(text))) return whole;

  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QStringView one = QStringView(text).mid(i, n);
    i += n - 1;
    if (one.size() == 1 && one[0].unicode() < 0x80) {
      bytes += static_cast<char>(one[0].unicode());
      continue;
    }
    QStringEncoder single("windows-31j", QStringEncoder::Flag::Stateless);
    const QByteArray encoded = single.encode(one);
    bytes += single.hasError() || encoded.isEmpty() ? QByteArray("?") : encoded;
  }
  return bytes;
}

}  // namespace kw
