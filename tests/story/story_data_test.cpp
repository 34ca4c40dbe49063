// The bundled story's files as the player will meet them: every line decodes, every message fits
// the message area, every picture and sound it names is there under that exact name, and every
// character it puts on the stage was loaded by the sprite list in force.

#include "platform/text/sjis.h"
#include "scenario/commands.h"
#include "settings/play_settings.h"
#include "story/story_files.h"
#include "support/picture_file.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kw::test {
namespace {

// One line of a chapter with its place, so that a failed check can name it. The text is decoded
// and has lost its line end; Where() gives for instance "dat/03:12: 3,1".
struct Line {
  QString file;  // "dat/03"
  int number;    // from 1
  QString text;
  QString Where() const {
    return file + QStringLiteral(":") + QString::number(number) + ": " + text;
  }
};

// The character picture's file name for a sprite code, as the game names them.
QString SpriteFile(int code) {
  // Sprite codes fall into ranges, and each range counts from its own base: 12 gives "ed12", 41
  // "oa01" and 53 "ob03". Callers pass the code without its mirror sign.
  auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  if (code < 40) return QStringLiteral("ed") + two(code);
  if (code < 50) return QStringLiteral("oa") + two(code - 40);
  if (code < 70) return QStringLiteral("ob") + two(code - 50);
  if (code < 80) return QStringLiteral("oc") + two(code - 70);
  if (code < 85) return QStringLiteral("od") + two(code - 80);
  // The base here is 84, not the range's first code 85, so these names begin at 01: 84 still gives
  // "od04", while 85 gives "oe01" and 99 "oe15".
  if (code < 100) return QStringLiteral("oe") + two(code - 84);
  return QStringLiteral("rf") + two(code - 100);
}

QString Two(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool Exists(const QString& relative) {
  return QFile::exists(StoryDir() + QLatin1Char('/') + relative);
}

// Reads the number after the code and its comma: "5,-12" gives -12. Text that is no number records
// a failure but does not end the test; the caller then goes on with 0.
int Number(const Line& line) {
  bool ok = false;
  const int n = line.text.mid(2).trimmed().toInt(&ok);
  EXPECT_TRUE(ok && n >= -32768 && n <= 32767) << line.Where().toStdString();
  return n;
}

// What the whole story uses, gathered while its lines are checked.
struct Usage {
  // These sets are compared with the command table and the folder listings at the end, so names
  // must go in exactly as the files are called.
  std::set<QChar> codes;
  std::set<int> balloons;
  std::set<QString> prefixes;  // "ed", "oa", ...
  std::set<QString> pictures, sounds;
  std::set<QString> overlays;  // event pictures shown over the background
  // Each flag is set once its case has been met in some chapter: a negative character code,
  // background -1, background 0, a positive event number, and a non-empty line that is no command.
  bool mirrored = false, black = false, white = false, event_alone = false, comments = false;
};

class StoryData : public ::testing::Test {
 protected:
  // Runs once before the suite's first test; the tests share the loaded lines and only read them.
  static void SetUpTestSuite() {
    for (int chapter = 0; chapter <= 5; ++chapter) {
      const QString name = QStringLiteral("dat/") + Two(chapter);
      QFile file(StoryDir() + QLatin1Char('/') + name);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      QByteArray bytes = file.readAll();
      ASSERT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
      // Without this, split would give an empty last piece that fails the CR check: "a\r\nb\r\n"
      // becomes "a\r\nb\r" and splits into "a\r" and "b\r".
      bytes.chop(1);  // the last LF; every line keeps its CR
      // Splitting comes before decoding because the second byte of a CP932 character is never an
      // LF, so no character is cut in two.
      const QList<QByteArray> raw = bytes.split('\n');
      for (int i = 0; i < raw.size(); ++i) {
        ASSERT_TRUE(raw[i].endsWith('\r'))
            << name.toStdString() << " line " << i + 1 << " does not end in CR LF";
        chapters_[chapter].push_back({name, i + 1, DecodeCp932(raw[i].chopped(1))});
      }
    }
  }
  // The event pictures that the story shows over the background.
  static std::set<QString> Overlays() {
    // Gathered from the lines themselves, so the picture test does not depend on another test
    // having run first. "4,-3" loses its first three characters, sign included, and gives
    // "ibent03".
    std::set<QString> names;
    for (const auto& [chapter, lines] : chapters_)
      for (const Line& line : lines)
        if (line.text.startsWith(QStringLiteral("4,-")))
          names.insert(QStringLiteral("ibent") + Two(line.text.mid(3).toInt()));
    return names;
  }
  static std::map<int, std::vector<Line>> chapters_;
};

std::map<int, std::vector<Line>> StoryData::chapters_;

TEST_F(StoryData, EveryLineDecodesAndReEncodesToTheSameBytes) {
  for (const auto& [chapter, lines] : chapters_)
    for (const Line& line : lines) {
      EXPECT_FALSE(line.text.contains(QChar(0xFFFD))) << line.Where().toStdString();
      EXPECT_FALSE(line.text.contains(QChar(0x1A))) << line.Where().toStdString();
      // The round trip goes from text to bytes and back and compares texts, so a character that
      // CP932 cannot hold would come back changed.
      EXPECT_EQ(DecodeCp932(EncodeCp932(line.text)), line.text) << line.Where().toStdString();
    }
}

TEST_F(StoryData, EveryChapterIsSoundAndNamesOnlyFilesThatExist) {
  Usage use;
  for (const auto& [chapter, lines] : chapters_) {
    EXPECT_GE(lines.size(), 40u) << "chapter " << chapter;
    EXPECT_LE(lines.size(), 120u) << "chapter " << chapter;
    // A chapter can be replayed on its own, so it loads its own characters.
    std::optional<QSet<int>> sprites;
    // Starts false in each chapter and turns true at command C; only the prologue's use of the
    // name depends on it.
    bool named = false;
    for (const Line& line : lines) {
      const std::string where = line.Where().toStdString();
      const QString& t = line.text;
      // A line without a command is a comment or empty. It has nothing to check, and only a
      // non-empty one counts as a comment.
      const Command* command = FindCommand(t);
      if (!command) {
        use.comments = use.comments || !t.isEmpty();
        continue;
      }
      const QChar code = t[0];
      use.codes.insert(code);
      if (command->argument != ArgumentKind::kNone) {
        // A code, a comma and at least one character: this leaves the argument below non-empty.
        // Being an ASSERT, it ends the whole test, not just this line.
        ASSERT_GE(t.size(), 3) << where;
      }
      const QString argument = t.mid(2);
      switch (code.unicode()) {
        case u'0': {
          const int seconds = Number(line);
          EXPECT_TRUE(seconds >= 1 && seconds <= 3) << where;
          break;
        }
        case u'1':
        case u'2':
          EXPECT_TRUE(Exists(QStringLiteral("snd/") + argument)) << where;
          use.sounds.insert(argument);
          break;
        case u'3': {
          const int n = Number(line);
          if (n == -1)
            use.black = true;
          else if (n == 0)
            use.white = true;
          else {
            // -1 and 0 are handled above, so this fails for any other negative number, which has
            // no background file.
            EXPECT_GT(n, 0) << where;
            EXPECT_TRUE(Exists(QStringLiteral("img/back") + Two(n))) << where;
            use.pictures.insert(QStringLiteral("back") + Two(n));
          }
          break;
        }
        case u'4': {
          const int n = Number(line);
          if (n == 0) break;
          // The sign tells how the picture is shown, not which one it is: 3 and -3 both need
          // "ibent03".
          const QString name = QStringLiteral("ibent") + Two(std::abs(n));
          EXPECT_TRUE(Exists(QStringLiteral("img/") + name)) << where;
          use.pictures.insert(name);
          if (n < 0)
            use.overlays.insert(name);
          else
            use.event_alone = true;
          break;
        }
        case u'5':
        case u'6':
        case u'7': {
          const int c = Number(line);
          use.mirrored = use.mirrored || c < 0;
          // 0 names no character, so it is allowed even before the first sprite list.
          if (c == 0) break;
          // Must stop the test, since the next line reads the optional.
          ASSERT_TRUE(sprites.has_value()) << "a character before any sprite list: " << where;
          // A mirrored character uses the same picture, so "7,-12" needs 12 in the list.
          EXPECT_TRUE(sprites->contains(std::abs(c))) << "not in the sprite list: " << where;
          break;
        }
        case u'8':
        case u'9': {
          ASSERT_GE(argument.size(), 3) << where;
          // digitValue gives -1 for anything but a digit, which the range check below then
          // reports.
          const int balloon = argument[0].digitValue();
          EXPECT_TRUE(balloon >= 1 && balloon <= 3) << where;
          use.balloons.insert(balloon);
          // From "8,1,A,x" the argument is "1,A,x", the balloon 1 and the fields "A" and "x". The
          // first field is the speaker, which may be empty; the others are the rows, so two to
          // five fields mean one to four rows.
          const QStringList fields = argument.mid(2).split(QLatin1Char(','));
          EXPECT_GE(fields.size(), 2) << "a message without text: " << where;
          EXPECT_LE(fields.size(), 5) << "more than four rows: " << where;
          for (qsizetype f = 0; f < fields.size(); ++f) {
            // U+FF20 is the full-width ＠ that stands for the hero's name. The prologue may use it
            // only after command C; later chapters may use it from their first line.
            if (fields[f].contains(QChar(0xFF20))) {
              EXPECT_TRUE(chapter > 0 || named) << "the name is used before it is asked: " << where;
            }
            QString shown = fields[f];
            shown.replace(QChar(0xFF20), kDefaultHeroName);
            if (f > 0) {
              // The length is taken after the default name has replaced the sign, so "＠" counts as
              // the whole name. Field 0, the speaker, has no such limit.
              EXPECT_LE(shown.size(), 35) << "a row is cut off: " << where;
            }
          }
          break;
        }
        case u'B': {
          QSet<int> list;
          for (const QString& item : argument.split(QLatin1Char(','))) {
            bool ok = false;
            // The sign is dropped because -2 and 2 share one picture. An item that is no number
            // counts as 0 after the failure is recorded.
            const int c = std::abs(item.trimmed().toInt(&ok));
            EXPECT_TRUE(ok) << where;
            list.insert(c);
            const QString file = SpriteFile(c);
            EXPECT_TRUE(Exists(QStringLiteral("img/") + file))
                << file.toStdString() << ": " << where;
            use.pictures.insert(file);
            use.prefixes.insert(file.left(2));
          }
          // Counts the items as written, so a code listed twice counts twice although the set
          // holds it once.
          EXPECT_LE(argument.count(QLatin1Char(',')) + 1, 21) << where;
          // The new list replaces the old one instead of adding to it: a character shown later
          // must be named again here.
          sprites = list;
          break;
        }
        case u'C':
          named = true;
          break;
        default:
          break;
      }
    }
    if (chapter == 0) {
      EXPECT_TRUE(named) << "the prologue asks for the hero's name";
    }
  }

  // Together the chapters show everything the player can do.
  for (const Command& command : kCommands) {
    // A command added to the table fails here until some chapter uses it.
    EXPECT_TRUE(use.codes.count(QChar(command.code))) << command.name;
  }
  EXPECT_EQ(use.balloons, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(use.prefixes, (std::set<QString>{"ed", "oa", "ob", "oc", "od", "oe", "rf"}));
  EXPECT_TRUE(use.mirrored && use.black && use.white && use.event_alone && use.comments);
  EXPECT_FALSE(use.overlays.empty());

  // And every file that is delivered is used, so a regenerated set leaves nothing stale.
  const QStringList images = QDir(StoryDir() + QStringLiteral("/img")).entryList(QDir::Files);
  // Equality works in both directions and compares the names as the folder stores them, so a
  // difference in letter case shows even where the file system ignores case. Hidden files are not
  // listed.
  EXPECT_EQ(std::set<QString>(images.begin(), images.end()), use.pictures);
  const QStringList sounds = QDir(StoryDir() + QStringLiteral("/snd")).entryList(QDir::Files);
  EXPECT_EQ(std::set<QString>(sounds.begin(), sounds.end()), use.sounds);
}

TEST_F(StoryData, PicturesHaveTheirSizesAndKeepTheKeyColourExactly) {
  const QStringList names = QDir(StoryDir() + QStringLiteral("/img")).entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty());
  std::set<QByteArray> formats;
  const std::set<QString> overlays = Overlays();
  ASSERT_FALSE(overlays.empty());
  for (const QString& name : names) {
    QImageReader reader(StoryDir() + QStringLiteral("/img/") + name);
    // The format is taken from the file's bytes, since names such as "back01" have no extension to
    // tell it.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << name.toStdString() << ": "
                                 << reader.errorString().toStdString();
    formats.insert(format);
    const bool character =
        !name.startsWith(QStringLiteral("back")) && !name.startsWith(QStringLiteral("ibent"));
    EXPECT_EQ(image.size(), character ? QSize(200, 400) : QSize(600, 400)) << name.toStdString();
    // Characters stand on the key colour; overlay event pictures let the background show through
    // it. JPEG would smear the colour, so these are lossless.
    const bool keyed = character || overlays.count(name);
    // Backgrounds and event pictures shown only on their own need the right size and nothing more.
    if (!keyed) continue;
    EXPECT_NE(format, "jpeg") << name.toStdString();
    EXPECT_EQ(image.pixel(0, 0), kKey) << name.toStdString();
    int key = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) key += image.pixel(x, y) == kKey;
    const double share = double(key) / (image.width() * image.height());
    // For a character of 200 by 400, or 80,000 pixels, the key colour must cover more than 16,000
    // and fewer than 79,200: too few means the colour was altered, too many that hardly any figure
    // is left.
    EXPECT_TRUE(share > 0.2 && share < 0.99) << name.toStdString() << " key share " << share;
  }
  EXPECT_EQ(formats, (std::set<QByteArray>{"bmp", "gif", "jpeg"}));
}

TEST_F(StoryData, SoundsAreShortPcmWaves) {
  const QStringList names = QDir(StoryDir() + QStringLiteral("/snd")).entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    QFile file(StoryDir() + QStringLiteral("/snd/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // 44 bytes is a header whose 16-byte format chunk is followed directly by the data chunk; the
    // fixed offsets below rely on that layout and on these bytes being there.
    ASSERT_GE(wav.size(), 44) << name.toStdString();
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    // WAVE numbers are little-endian: bytes 01 02 give 0x0201. The cast to quint8 keeps a byte
    // above 0x7F from turning negative.
    auto u16 = [&wav](int at) { return quint8(wav[at]) | quint8(wav[at + 1]) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(20), 1) << "PCM: " << name.toStdString();
    // Data size divided by bytes per second: 22050 bytes at 11025 per second last 2 s. A rate of
    // zero gives infinity or NaN, and both fail the check below.
    const double seconds = double(u32(40)) / u32(28);
    EXPECT_TRUE(seconds > 0.2 && seconds <= 4.0) << name.toStdString() << " " << seconds << " s";
  }
}

}  // namespace
}  // namespace kw::test
