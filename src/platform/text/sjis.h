#pragma once

#include <QByteArray>
#include <QString>

namespace kw {

// Decodes Shift_JIS text by the Windows code page 932 table (0x5C is the backslash, 0x8160 is
// U+FF5E, the NEC and IBM extensions decode). A byte sequence that is no character becomes U+FFFD.
QString DecodeCp932(const QByteArray& bytes);

// Encodes text to code page 932; characters it cannot hold become "?".
QByteArray EncodeCp932(const QString& text);

}  // namespace kw
