// The storyboard's files: each one takes its name in the folder for itself, whatever had the name
// before, so nothing outside the folder is ever written; and a failure is told in words.

#include "storyboard/out_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// A file that cannot be opened reads as a marker text, so it never passes for an empty file in a
// comparison.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE returns from this helper only: a failed open is recorded as a failure, but the
// calling test goes on. The bytes are flushed when the QFile is destroyed on return.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// Only the files the test names are in the folder: no part of a file is left behind.
QStringList Names(const QString& folder) {
  // Hidden and System matter here: without them a leftover with a dot name or a link to nothing
  // would be missing from the list. Sorting by name gives the comparisons a fixed order.
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(OutFolder, AFileTakesThePlaceOfALinkAndLeavesWhatItPointsTo) {
  QTemporaryDir outside, out;
  const QString kept = outside.path() + QStringLiteral("/kept");
  // This file is never made, so the link to it dangles; a write that followed the link would
  // create it.
  const QString never = outside.path() + QStringLiteral("/never");
  Write(kept, "the user's own file");
  ASSERT_TRUE(QFile::link(kept, out.path() + QStringLiteral("/to-a-file.png")));
  ASSERT_TRUE(QFile::link(never, out.path() + QStringLiteral("/to-nothing.png")));
  ASSERT_TRUE(QFile::link(outside.path(), out.path() + QStringLiteral("/to-a-folder.png")));

  // new.png has no link before it and is the plain case. Each file holds its own name, so mixed-up
  // contents would show.
  for (const QString& name : {QStringLiteral("to-a-file.png"), QStringLiteral("to-nothing.png"),
                              QStringLiteral("to-a-folder.png"), QStringLiteral("new.png")}) {
    QString error;
    EXPECT_TRUE(storyboard::WriteFileIn(out.path(), name, name.toUtf8(), error))
        << name.toStdString() << ": " << error.toStdString();
    const QFileInfo written(out.path() + QLatin1Char('/') + name);
    // isFile() follows links, so it alone would also accept a link to a file; this check tells
    // that the link itself is gone.
    EXPECT_FALSE(written.isSymLink()) << name.toStdString();
    EXPECT_TRUE(written.isFile()) << name.toStdString();
    EXPECT_EQ(Read(written.filePath()), name.toUtf8());
  }
  EXPECT_EQ(Read(kept), "the user's own file");
  EXPECT_FALSE(QFileInfo::exists(never));
  // A write that went through the link to the folder would have added a second name here.
  EXPECT_EQ(Names(outside.path()), QStringList{QStringLiteral("kept")});
  EXPECT_EQ(Names(out.path()),
            QStringList({QStringLiteral("new.png"), QStringLiteral("to-a-file.png"),
                         QStringLiteral("to-a-folder.png"), QStringLiteral("to-nothing.png")}));
}

TEST(OutFolder, AFolderThatIsALinkIsWrittenInto) {
  QTemporaryDir real, links;
  const QString folder = links.path() + QStringLiteral("/board");
  // Here the folder itself is the link, not a name inside it: it is followed, and must still be a
  // link afterwards.
  ASSERT_TRUE(QFile::link(real.path(), folder));
  QString error;
  ASSERT_TRUE(storyboard::WriteFileIn(folder, QStringLiteral("index.html"), "<p>", error))
      << error.toStdString();
  EXPECT_EQ(Read(real.path() + QStringLiteral("/index.html")), "<p>");
  EXPECT_TRUE(QFileInfo(folder).isSymLink());
}

// A full device, the way the kernel says it.
TEST(OutFolder, AFullDeviceIsToldAsSuch) {
  // Opening /dev/full succeeds, and each write to it fails with ENOSPC.
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  struct stat st {};
  // A regular file of that name would simply take the bytes, so anything but a character device
  // skips the test.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    // The skip returns from the test, so a descriptor that did open is closed first.
    if (fd >= 0) ::close(fd);
    GTEST_SKIP() << "/dev/full is no device here";
  }
  QString error;
  EXPECT_FALSE(storyboard::WriteAll(fd, QByteArray(100000, 'x'), error));
  ::close(fd);
  EXPECT_EQ(error, "no space left on the device");
  EXPECT_EQ(storyboard::FileErrorText(ENOSPC), "no space left on the device");
  EXPECT_EQ(storyboard::FileErrorText(EDQUOT), "the disk quota is used up");
}

TEST(OutFolder, AFileThatCannotBeWrittenIsToldAndLeavesNothing) {
  QTemporaryDir out;
  // A real folder is not replaced as a link to one is: the write is refused.
  ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("index.html")));
  Write(out.path() + QStringLiteral("/plain"), "x");
  const struct {
    const char* name;
    QString folder, file, error;
  } cases[] = {
      {"FolderOfTheName", out.path(), QStringLiteral("index.html"), "a folder has that name"},
      {"NoFolder", out.path() + QStringLiteral("/gone"), QStringLiteral("a.png"),
       "the folder is not there"},
      {"FileForFolder", out.path() + QStringLiteral("/plain"), QStringLiteral("a.png"),
       "a part of the path is not a folder"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so the text of an earlier failure cannot pass for this one.
    QString error;
    EXPECT_FALSE(storyboard::WriteFileIn(c.folder, c.file, "bytes", error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  // The list is taken after all three failures: the two names made above are still the only ones,
  // with no partly written file beside them.
  EXPECT_EQ(Names(out.path()),
            QStringList({QStringLiteral("index.html"), QStringLiteral("plain")}));
  EXPECT_TRUE(Names(out.path() + QStringLiteral("/index.html")).isEmpty());
}

}  // namespace
}  // namespace kw::test
