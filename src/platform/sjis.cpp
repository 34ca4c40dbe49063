#include "platform/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kw {

namespace {

bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsTrailByte(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Qt's table follows IBM's in three control bytes (0x1A, 0x1C and 0x7F are swapped about);
// Windows maps every byte below 0x80 to itself.
bool IsSwappedControl(char16_t c) {
  return c == 0x1A || c == 0x1C || c == 0x7F;
}
bool HasSwappedControl(QByteArrayView bytes) {
  for (const char c : bytes)
    if (IsSwappedControl(static_cast<unsigned char>(c))) return true;
  return false;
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

}  // namespace

QString DecodeCp932(const QByteArray& bytes) {
  QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
  QString whole = decoder.decode(bytes);
  if (!decoder.hasError() && !HasSwappedControl(bytes)) return whole;

  // The decoder marks a bad sequence with U+001A, which a file may also hold as a real byte, so
  // the line is decoded again character by character to tell the two apart.
  QString text;
  text.reserve(bytes.size());
  const char* p = bytes.constData();
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (IsLeadByte(b)) {
      if (i + 1 < n && IsTrailByte(static_cast<unsigned char>(p[i + 1]))) {
        text += DecodeOne(p + i, 2);
        i += 2;
      } else {
        text += QChar(0xFFFD);  // a lead byte without its trail byte
        i += 1;
      }
    } else if (b < 0x80) {
      text += QChar(b);
      i += 1;
    } else {
      text += DecodeOne(p + i, 1);
      i += 1;
    }
  }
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
