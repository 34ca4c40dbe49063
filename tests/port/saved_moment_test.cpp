#include "port/saves/saved_moment.h"
#include "platform/files/user_files.h"
#include "port/reading/read_messages.h"
#include "port/saves/resume.h"
#include "port/saves/save_slots.h"
#include "support/game_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>

#include <sys/resource.h>

namespace kw::test {
namespace {

SavedMoment AMoment() {
  SavedMoment m;
  m.chapter = 2;
  m.line = 4;
  m.check = QString(64, u'a');
  m.hero_name = QStringLiteral("  リナ ");
  m.saved = QDateTime(QDate(2027, 1, 4), QTime(18, 10, 5), QTimeZone::utc());
  m.speaker = QStringLiteral("リコ");
  m.text = QStringLiteral("こんにちは、リナさん。");
  m.picture = QImage(151, 130, QImage::Format_RGB32);
  m.picture.fill(qRgb(10, 200, 30));
  return m;
}

QByteArray WithField(const char* key, const QJsonValue& value) {
  QJsonObject o = QJsonDocument::fromJson(EncodeMoment(AMoment())).object();
  if (value.isUndefined())
    o.remove(QLatin1String(key));
  else
    o[QLatin1String(key)] = value;
  return QJsonDocument(o).toJson();
}

TEST(SavedMoment, ComesBackAsWrittenTheHerosNameWithItsSpaces) {
  const SavedMoment m = AMoment();
  const auto back = DecodeMoment(EncodeMoment(m));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->chapter, 2);
  EXPECT_EQ(back->line, 4);
  EXPECT_EQ(back->check, m.check);
  EXPECT_EQ(back->hero_name, QStringLiteral("  リナ "));
  EXPECT_EQ(back->saved, m.saved);
  EXPECT_EQ(back->speaker, m.speaker);
  EXPECT_EQ(back->text, m.text);
  EXPECT_EQ(back->picture.convertToFormat(QImage::Format_RGB32), m.picture);
}

// Whatever the file holds that the program never writes, it is no moment.
TEST(SavedMoment, ADamagedOrForeignFileIsNoMoment) {
  const QByteArray good = EncodeMoment(AMoment());
  QByteArray not_png = "GIF89a";
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.left(good.size() / 2)},
      {"not JSON", "\x89PNG\r\n\x1a\n"},
      {"a JSON list", "[1, 2]"},
      {"another program's", R"({"format": "something else", "version": 1})"},
      {"a later version", WithField("version", 2)},
      {"a chapter the story lacks", WithField("chapter", 6)},
      {"a chapter that is no whole number", WithField("chapter", 1.5)},
      {"line 0", WithField("line", 0)},
      {"a check that is no hash", WithField("check", "xyz")},
      {"no hero's name", WithField("hero", QJsonValue::Undefined)},
      {"a time that is no time", WithField("saved", "yesterday")},
      {"a picture that is no PNG", WithField("picture", QString::fromLatin1(not_png.toBase64()))},
      {"a picture that is no base64", WithField("picture", "***")},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeMoment(c.bytes)) << c.name;
  EXPECT_TRUE(DecodeMoment(WithField("picture", "")));  // kept without a picture
}

TEST(SavedMoment, APictureTooLargeForASlotIsNotDecoded) {
  SavedMoment m = AMoment();
  m.picture = QImage(4000, 10, QImage::Format_RGB32);
  m.picture.fill(Qt::black);
  EXPECT_FALSE(DecodeMoment(EncodeMoment(m)));
}

class SlotFiles : public ::testing::Test {
 protected:
  QString Path(const QString& relative) const { return dir.path() + u'/' + relative; }
  void WriteRaw(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Raw(const QString& relative) const {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
  }

  QTemporaryDir dir;
  DiskUserFiles files{dir.path()};
  SaveSlots saves{files};
};

TEST_F(SlotFiles, AreWrittenUnderSavesAndReadBack) {
  EXPECT_EQ(saves.Read(3).state, SaveSlots::Held::State::kEmpty);
  ASSERT_EQ(saves.Write(3, AMoment()), "");
  ASSERT_EQ(saves.Write(SaveSlots::kQuick, AMoment()), "");
  EXPECT_TRUE(QFile::exists(Path("saves/03.sav")));
  EXPECT_TRUE(QFile::exists(Path("saves/quick.sav")));
  const SaveSlots::Held held = saves.Read(3);
  ASSERT_EQ(held.state, SaveSlots::Held::State::kMoment);
  EXPECT_EQ(held.moment.hero_name, AMoment().hero_name);
  // Nothing is left beside the slots.
  EXPECT_EQ(QDir(Path("saves")).entryList(QDir::Files | QDir::Hidden).size(), 2);
  EXPECT_TRUE(saves.Delete(3));
  EXPECT_EQ(saves.Read(3).state, SaveSlots::Held::State::kEmpty);
}

// A slot file the program cannot read is shown as unreadable and kept as it stands; only a save
// the player asks for writes over it.
TEST_F(SlotFiles, AnUnreadableSlotIsToldAndLeftAsItIs) {
  WriteRaw("saves/01.sav", "not a moment");
  WriteRaw("saves/02.sav", QByteArray(kMomentFileMax + 1, '{'));
  QDir().mkpath(Path("saves/04.sav"));
  for (const int slot : {1, 2, 4})
    EXPECT_EQ(saves.Read(slot).state, SaveSlots::Held::State::kUnreadable) << slot;
  EXPECT_EQ(Raw("saves/01.sav"), "not a moment");
  // A folder in a slot's place is never written over or removed.
  EXPECT_NE(saves.Write(4, AMoment()), "");
  EXPECT_FALSE(saves.Delete(4));
  EXPECT_TRUE(QFileInfo(Path("saves/04.sav")).isDir());
}

// A write that fails leaves the slot as it was: a file size limit the new file runs into keeps
// the old file whole, and no temporary file stays behind.
TEST_F(SlotFiles, AFailedWriteLeavesTheSlotWhole) {
  ASSERT_EQ(saves.Write(5, AMoment()), "");
  const QByteArray before = Raw("saves/05.sav");
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{100, limit.rlim_max};
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SavedMoment other = AMoment();
  other.line = 99;
  const QString error = saves.Write(5, other);
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_NE(error, "");
  EXPECT_EQ(Raw("saves/05.sav"), before);
  EXPECT_EQ(QDir(Path("saves")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(UserDataFolder, IsUnderXdgDataHomeOrTheHomesLocalShare) {
  const QByteArray data = qgetenv("XDG_DATA_HOME"), home = qgetenv("HOME");
  qputenv("XDG_DATA_HOME", "/x/data");
  EXPECT_EQ(DiskUserFiles::UserDataFolder(), "/x/data/kw_pellimor");
  qputenv("XDG_DATA_HOME", "relative");
  qputenv("HOME", "/home/p/");
  EXPECT_EQ(DiskUserFiles::UserDataFolder(), "/home/p/.local/share/kw_pellimor");
  qputenv("XDG_DATA_HOME", data);
  qputenv("HOME", home);
}

// The check ties a moment to the chapter's lines up to it: a line changed before it, or a
// message that is no longer one that waits, refuses it; a change after it does not.
class ChapterCheck : public GameFixture {};

TEST_F(ChapterCheck, AChangedChapterRefusesTheMoment) {
  const QStringList chapter = {"3,1", "8,1,A,one", "8,1,A,two", "8,1,A,three"};
  WriteChapterText(1, chapter);
  const auto lines = ReadChapterLines(game.sys.data, 1, 3);
  ASSERT_TRUE(lines);
  SavedMoment m = AMoment();
  m.chapter = 1;
  m.line = 3;
  m.check = lines->check;
  EXPECT_TRUE(ChapterStillLeadsTo(game.sys.data, m));
  const struct {
    const char* name;
    QStringList lines;
    bool leads;
  } cases[] = {
      {"a line after it changed", {"3,1", "8,1,A,one", "8,1,A,two", "8,1,A,THREE"}, true},
      {"a line before it changed", {"3,2", "8,1,A,one", "8,1,A,two", "8,1,A,three"}, false},
      {"its message changed", {"3,1", "8,1,A,one", "8,1,A,TWO", "8,1,A,three"}, false},
      {"the chapter cut short", {"3,1", "8,1,A,one"}, false},
  };
  for (const auto& c : cases) {
    WriteChapterText(1, c.lines);
    EXPECT_EQ(ChapterStillLeadsTo(game.sys.data, m), c.leads) << c.name;
  }
  // A check whose lines end at no waiting message is refused as well.
  WriteChapterText(1, chapter);
  m.line = 1;
  m.check = ReadChapterLines(game.sys.data, 1, 1)->check;
  EXPECT_FALSE(ChapterStillLeadsTo(game.sys.data, m));
}

// The messages read: kept per chapter by line and words, written when flushed, a changed
// message unread again, and a file the program did not write never written over.
TEST_F(SlotFiles, TheMessagesReadAreKeptByLineAndWords) {
  const QStringList one = {"A", "one"}, changed = {"A", "ONE"};
  {
    ReadMessages read(files);
    EXPECT_FALSE(read.Seen(1, 2, one));
    read.Mark(1, 2, one);
    EXPECT_TRUE(read.Seen(1, 2, one));
    EXPECT_FALSE(QFile::exists(Path("read/01")));
    read.Flush();
  }
  ReadMessages again(files);
  EXPECT_TRUE(again.Seen(1, 2, one));
  EXPECT_FALSE(again.Seen(1, 2, changed));
  EXPECT_FALSE(again.Seen(1, 3, one));
  EXPECT_FALSE(again.Seen(2, 2, one));

  WriteRaw("read/02", "my own notes\n");
  ReadMessages foreign(files);
  EXPECT_FALSE(foreign.Seen(2, 1, one));
  foreign.Mark(2, 1, one);
  EXPECT_TRUE(foreign.Seen(2, 1, one));
  foreign.Flush();
  EXPECT_EQ(Raw("read/02"), "my own notes\n");
}

}  // namespace
}  // namespace kw::test
