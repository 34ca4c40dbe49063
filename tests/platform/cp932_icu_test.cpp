// The code page 932 tables against ICU's "windows-31j" converter, asked as the player once asked
// it at run time: each character on its own, a character it has none for being U+FFFD on the way
// in and "?" on the way out, every byte below 0x80 itself.

#include "platform/text/sjis.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <vector>

namespace kw {
namespace {

bool IsLead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsTrail(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

QString IcuDecodeOne(const QByteArray& bytes) {
  QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return decoder.hasError() || text.isEmpty() ? QString(QChar(0xFFFD)) : text;
}

QString IcuDecode(const QByteArray& bytes) {
  QString text;
  for (qsizetype i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const auto t = static_cast<unsigned char>(i + 1 < bytes.size() ? bytes[i + 1] : 0);
    if (b < 0x80) {
      text += QChar(b);
      i += 1;
    } else if (!IsLead(b)) {
      text += IcuDecodeOne(bytes.mid(i, 1));
      i += 1;
    } else if (!IsTrail(t)) {
      text += QChar(0xFFFD);
      i += 1;
    } else {
      text += IcuDecodeOne(bytes.mid(i, 2));
      i += 2;
    }
  }
  return text;
}

// The whole text at once when the converter holds all of it, which gives the same bytes as one
// character at a time, but for three control characters ICU swaps about.
QByteArray IcuEncode(const QString& text) {
  QStringEncoder whole("windows-31j", QStringEncoder::Flag::Stateless);
  const QByteArray all = whole.encode(text);
  const bool swapped =
      text.contains(QChar(0x1A)) || text.contains(QChar(0x1C)) || text.contains(QChar(0x7F));
  if (!whole.hasError() && !swapped) return all;
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QStringView one = QStringView(text).mid(i, n);
    i += n - 1;
    if (n == 1 && one[0].unicode() < 0x80) {
      bytes += static_cast<char>(one[0].unicode());
      continue;
    }
    QStringEncoder single("windows-31j", QStringEncoder::Flag::Stateless);
    const QByteArray encoded = single.encode(one);
    bytes += single.hasError() || encoded.isEmpty() ? QByteArray("?") : encoded;
  }
  return bytes;
}

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (const int v : values) bytes += static_cast<char>(v);
  return bytes;
}

TEST(Cp932AgainstIcu, EveryByteAndEveryPairDecodesAlikeAloneAndAmongOthers) {
  for (int b = 0; b < 256; ++b) {
    const QByteArray one = Bytes({b});
    ASSERT_EQ(DecodeCp932(one), IcuDecode(one)) << one.toHex().constData();
  }
  for (int b = 0; b < 256; ++b)
    for (int t = 0; t < 256; ++t) {
      const QByteArray pair = Bytes({b, t});
      ASSERT_EQ(DecodeCp932(pair), IcuDecode(pair)) << pair.toHex().constData();
      // After a SUB byte and before a bad pair and a lone lead byte.
      const QByteArray among = "\x1a" + pair + "\x81\x20" + pair + "\x82";
      ASSERT_EQ(DecodeCp932(among), IcuDecode(among)) << among.toHex().constData();
    }
}

TEST(Cp932AgainstIcu, OddSequencesDecodeAlike) {
  const std::vector<QByteArray> odd = {
      Bytes({0x81}),
      Bytes({0x81, 0x81, 0x40}),                    // a lead byte before a pair
      Bytes({0x81, 0x7F, 0x40}),                    // DEL is no trail byte
      Bytes({0x81, 0x00, 0x81}),                    // NUL after a lead byte
      Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}),        // the single bytes with no character
      Bytes({0xA1, 0xB1, 0xDF, 0xA0}),              // half-width katakana
      Bytes({0xF0, 0x40, 0xF9, 0xFC, 0xF5, 0x9F}),  // the user-defined area
      Bytes({0x85, 0x40, 0x86, 0x9F, 0xEB, 0x40}),  // unassigned rows
      Bytes({0x87, 0x40, 0xED, 0x40, 0xFA, 0x40, 0xFC, 0x4B, 0xFC, 0x4C}),  // NEC, IBM
      Bytes({0x1A, 0x1C, 0x7F, 0x5C, 0x7E}),
      Bytes({0x82, 0xA0, 0xE0}),  // a lead byte at the end after a pair
  };
  for (const QByteArray& bytes : odd)
    EXPECT_EQ(DecodeCp932(bytes), IcuDecode(bytes)) << bytes.toHex().constData();

  // Random runs of the bytes around the edges of the byte classes.
  const int edges[] = {0x00, 0x1A, 0x3F, 0x40, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x9F, 0xA0,
                       0xA1, 0xDF, 0xE0, 0xEF, 0xF0, 0xF9, 0xFA, 0xFC, 0xFD, 0xFF};
  QRandomGenerator random(932);
  for (int run = 0; run < 5000; ++run) {
    QByteArray bytes;
    for (int n = random.bounded(12); n > 0; --n)
      bytes += static_cast<char>(edges[random.bounded(static_cast<int>(std::size(edges)))]);
    ASSERT_EQ(DecodeCp932(bytes), IcuDecode(bytes)) << bytes.toHex().constData();
  }
}

TEST(Cp932AgainstIcu, EveryUnitEncodesAlikeAloneAndAmongOthers) {
  for (int c = 0; c < 0x10000; ++c) {
    const QString one(QChar(static_cast<char16_t>(c)));
    ASSERT_EQ(EncodeCp932(one), IcuEncode(one)) << std::hex << c;
    const QString among = QStringLiteral("a") + one + QStringLiteral("あ") + one;
    ASSERT_EQ(EncodeCp932(among), IcuEncode(among)) << std::hex << c;
  }
}

TEST(Cp932AgainstIcu, SurrogatesAndMixedTextEncodeAlike) {
  const std::vector<QString> texts = {
      QString::fromUtf16(u"\U0001F600"),  // beyond the BMP
      QString::fromUtf16(u"a\U00020B9Fb"),
      QString::fromUtf16(u"\xD800"
                         u"a"),  // a high surrogate before no low one
      QString::fromUtf16(u"\xD800"
                         u"あ"),
      QString::fromUtf16(u"\xD800\xD800"),
      QString::fromUtf16(u"x\xD800"),  // at the end
      QString::fromUtf16(u"\xDC00x"),  // a low surrogate alone
      QString::fromUtf16(u"\xDC00\xD800\xDC00"),
      QString::fromUtf16(u"「時計の町へ」\u00A5\u203E\u2225\uFF5E\u301C\u00E9\x1A\x1C\x7F"),
  };
  for (const QString& text : texts)
    EXPECT_EQ(EncodeCp932(text), IcuEncode(text)) << text.toUtf8().toHex().constData();

  const char16_t pool[] = {u'a',      u'\x1A',   u'\x7F',   u'あ',     u'ｱ',      u'\u00E9',
                           u'\xD83D', u'\xDE00', u'\uE000', u'\uFFFD', u'\u2460', u'\u00A5'};
  QRandomGenerator random(31);
  for (int run = 0; run < 5000; ++run) {
    QString text;
    for (int n = random.bounded(8); n > 0; --n)
      text += QChar(pool[random.bounded(static_cast<int>(std::size(pool)))]);
    ASSERT_EQ(EncodeCp932(text), IcuEncode(text)) << text.toUtf8().toHex().constData();
  }
}

}  // namespace
}  // namespace kw
