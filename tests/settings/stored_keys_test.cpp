#include "settings/stored_keys.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kw {
namespace {

// The manual page tells every key of the store under its section: a key declared, renamed or
// moved to another section is one the page must tell.
TEST(StoredKeys, TheManualPageTellsEachUnderItsSection) {
  QFile page(QStringLiteral(KW_SOURCE_DIR "/packaging/man/kw_pellimor.6"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  const qsizetype files = text.indexOf(QStringLiteral(".SH FILES"));
  ASSERT_GE(files, 0);
  for (const StoredKey* key : kStoredKeys) {
    const QString header = QStringLiteral(".B [%1]").arg(key->Section());
    const qsizetype from = text.indexOf(header, files);
    ASSERT_GE(from, 0) << header.toStdString();
    qsizetype to = text.indexOf(QStringLiteral(".B ["), from + header.size());
    if (to < 0) to = text.indexOf(QStringLiteral(".RE"), from);
    const QString part = text.mid(from, to - from);
    EXPECT_TRUE(part.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(key->Key()))))
        << key->Section().toStdString() << " " << key->Key().toStdString();
  }
}

}  // namespace
}  // namespace kw
