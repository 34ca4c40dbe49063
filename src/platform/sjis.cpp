#include "platform/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kw {

namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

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
  if (!decoder.hasError()) return whole;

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
    } else {
      text += DecodeOne(p + i, 1);
      i += 1;
    }
  }
  return text;
}

QByteArray EncodeCp932(const QString& text) {
  QStringEncoder encoder("windows-31j");
  return encoder.encode(text);
}

}  // namespace kw
