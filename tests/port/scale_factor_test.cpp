#include "port/screen_ratio.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// A factor the toolkit cannot scale by (no window at 0, a window of 16 GB at -1) is taken as
// none, with one warning; a factor it can use is left to it.
TEST(ScaleFactor, OneThatIsNoFiniteNumberAboveZeroIsTakenAsNoneWithOneWarning) {
  const QByteArray before = qgetenv("QT_SCALE_FACTOR");
  const bool was_set = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  struct Case {
    const char* value;
    bool used;
  };
  const Case cases[] = {{"2", true},      {" 1.5", true}, {"0", false},
                        {"-1", false},    {"nan", false}, {"inf", false},
                        {"1e400", false}, {"two", false}, {"\x1b[2J", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    qputenv("QT_SCALE_FACTOR", c.value);
    const QString warning = DropUnusableScaleFactor("kw_pellimor");
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), c.used);
    if (c.used) {
      EXPECT_EQ(warning, QString());
      continue;
    }
    EXPECT_TRUE(warning.startsWith("kw_pellimor: warning: QT_SCALE_FACTOR=\""))
        << warning.toStdString();
    EXPECT_TRUE(
        warning.endsWith("\" is no factor (a number above 0); the game is scaled as "
                         "without it"))
        << warning.toStdString();
    EXPECT_FALSE(warning.contains(QChar(0x1b)));
  }
  qunsetenv("QT_SCALE_FACTOR");
  EXPECT_EQ(DropUnusableScaleFactor("kw_pellimor"), QString());
  if (was_set) qputenv("QT_SCALE_FACTOR", before);
}

}  // namespace
}  // namespace kw::test
