// The storyboard of small stories made here: every waiting message's picture is the game
// window's own grab at that message when a player plays the story from the title menu; a
// run-time error stops its chapter's board and the others go on; and the files written.

#include "storyboard/storyboard.h"
#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/picture_button.h"
#include "platform/errors/caught_error.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"
#include "support/picture_file.h"
#include "support/scripted_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace kw::test {
namespace {

const QString kName = QStringLiteral("ミナト");

// A stage-sized picture in bands of colour, so a wrong layer shows.
QByteArray Background(QRgb top, QRgb bottom) {
  QImage image(600, 400, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 600, 200, QColor(top));
  painter.fillRect(0, 200, 600, 200, QColor(bottom));
  painter.fillRect(250, 150, 100, 100, Qt::white);
  return PictureFile(image);
}

// A character: a figure on the key colour, which the stage leaves transparent.
QByteArray Character(QRgb colour) {
  QImage image(200, 400, QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 128));
  QPainter painter(&image);
  painter.fillRect(40, 60, 90, 320, QColor(colour));
  painter.fillRect(60, 20, 50, 50, QColor(colour).lighter());
  return PictureFile(image);
}

class Storyboard : public GameFixture {
 protected:
  Storyboard() {
    SetFatalEcho(false);
    CatchRunTimeErrors();
    WriteData("img/back01", Background(qRgb(120, 170, 230), qRgb(90, 140, 70)));
    WriteData("img/back02", Background(qRgb(240, 200, 120), qRgb(80, 60, 40)));
    WriteData("img/ibent01", Background(qRgb(255, 0, 128), qRgb(200, 30, 30)));
    WriteData("img/ed01", Character(qRgb(200, 40, 40)));
    WriteData("img/ed02", Character(qRgb(40, 60, 200)));
  }
  ~Storyboard() override {
    SetFatalPresenter({});
    SetFatalEcho(true);
  }

  // A story that uses every kind of command: the stage, the title, the name, a message that
  // goes on, a pause and the end panel.
  void WriteStory() {
    WriteChapterText(0, {"' the prologue", "3,1", "B,1,-2", "D", "5,1", "8,1,リコ,はじめまして。",
                         "E", "C", "7,-2", "9,3,＠,ぼくは＠。", "8,2,,２行目の文,三行目の文", "0,1",
                         "4,-1", "8,1,リコ,またね。"});
    WriteChapterText(1, {"B,2", "3,2", "6,2", "D", "8,2,＠,一章です。"});
    WriteChapterText(2, {"A", "8,1,,二章。"});
    WriteChapterText(3, {"3,0", "4,1", "8,1,,三章。"});
    WriteChapterText(4, {"3,-1", "6,-2", "8,2,,四章。"});
    WriteChapterText(5, {"3,1", "D", "8,3,,終章。", "9,1,,おわり"});
  }

  std::vector<storyboard::ChapterBoard> Play(std::map<QString, QImage>* pictures = nullptr) {
    return storyboard::PlayStory(DataFolder(DataRoot()), {kName},
                                 [pictures](const QString& name, const QImage& picture) {
                                   if (pictures) (*pictures)[name] = picture;
                                 });
  }
};

TEST_F(Storyboard, EveryWaitingMessageIsTheGameWindowAsThePlayerSeesIt) {
  WriteStory();
  std::map<QString, QImage> pictures;
  const auto boards = Play(&pictures);
  ASSERT_EQ(boards.size(), 6u);

  struct Seen {
    int chapter, line;
    QString speaker;
    QStringList lines;
  };
  std::vector<Seen> seen;
  std::vector<QImage> board_pictures;
  for (const storyboard::ChapterBoard& board : boards) {
    EXPECT_FALSE(board.stop.has_value()) << board.file.toStdString();
    for (const storyboard::Frame& frame : board.frames) {
      EXPECT_EQ(frame.file, board.file);
      seen.push_back({frame.chapter, frame.line, frame.speaker, frame.lines});
      ASSERT_TRUE(pictures.count(frame.picture)) << frame.picture.toStdString();
      board_pictures.push_back(pictures[frame.picture]);
    }
  }
  ASSERT_EQ(seen.size(), 8u);
  const std::vector<std::tuple<int, int, QString, QStringList>> expected = {
      {0, 6, "リコ", {"はじめまして。"}},
      {0, 11, "", {"２行目の文", "三行目の文"}},
      {0, 14, "リコ", {"またね。"}},
      {1, 5, kName, {"一章です。"}},
      {2, 2, "", {"二章。"}},
      {3, 3, "", {"三章。"}},
      {4, 3, "", {"四章。"}},
      {5, 3, "", {"終章。"}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [chapter, line, speaker, lines] = expected[i];
    EXPECT_EQ(seen[i].chapter, chapter) << i;
    EXPECT_EQ(seen[i].line, line) << i;
    EXPECT_EQ(seen[i].speaker, speaker) << i;
    EXPECT_EQ(seen[i].lines, lines) << i;
  }

  // The same story played by a player from the title menu, with keys and clicks.
  std::vector<QImage> grabs;
  const ScriptedPlayer player{
      kName, [&](Form1& window) { grabs.push_back(window.grab().toImage()); }, {}};
  clock.SetIdleHook([&] { return player.Act(); });
  SetFatalPresenter({});
  Form0 title(game);
  title.show();
  QTest::mouseClick(title.pic_new[0], Qt::LeftButton);
  clock.SetIdleHook({});

  ASSERT_EQ(grabs.size(), board_pictures.size());
  for (size_t i = 0; i < grabs.size(); ++i) {
    EXPECT_EQ(board_pictures[i].size(), QSize(605, 521)) << i;
    EXPECT_TRUE(board_pictures[i] == grabs[i]) << "picture " << i << " differs";
  }
  // The pictures are of different screens.
  for (size_t i = 1; i < board_pictures.size(); ++i)
    EXPECT_FALSE(board_pictures[i] == board_pictures[i - 1]) << i;
}

TEST_F(Storyboard, ARunTimeErrorStopsItsChapterAndTheOthersGoOn) {
  WriteStory();
  // After the name is asked in the prologue, a missing event picture ends it; chapter 2 ends
  // at a missing background and chapter 4 has no file at all.
  WriteChapterText(0, {"C", "8,1,＠,名前は＠。", "4,7", "8,1,,never"});
  WriteChapterText(2, {"8,1,,二章。", "3,9", "8,1,,never"});
  QFile::remove(DataRoot() + QStringLiteral("/dat/04"));
  std::map<QString, QImage> pictures;
  const auto boards = Play(&pictures);
  ASSERT_EQ(boards.size(), 6u);

  ASSERT_TRUE(boards[0].stop.has_value());
  EXPECT_EQ(boards[0].stop->what, "run-time error 53: file not found (img\\ibent07)");
  EXPECT_EQ(boards[0].stop->where, "dat\\00, line 3: 4,7");
  ASSERT_EQ(boards[0].frames.size(), 1u);
  EXPECT_EQ(boards[0].frames[0].speaker, kName);
  // The next chapter begins as the error left the play: with the name the player gave.
  ASSERT_EQ(boards[1].frames.size(), 1u);
  EXPECT_EQ(boards[1].frames[0].speaker, kName);
  EXPECT_FALSE(boards[1].stop.has_value());
  ASSERT_TRUE(boards[2].stop.has_value());
  EXPECT_EQ(boards[2].stop->what, "run-time error 53: file not found (img\\back09)");
  EXPECT_EQ(boards[2].stop->where, "dat\\02, line 2: 3,9");
  EXPECT_EQ(boards[2].frames.size(), 1u);
  EXPECT_EQ(boards[3].frames.size(), 1u);
  ASSERT_TRUE(boards[4].stop.has_value());
  EXPECT_EQ(boards[4].stop->what, "run-time error 53: file not found (dat\\04)");
  EXPECT_TRUE(boards[4].frames.empty());
  EXPECT_EQ(boards[5].frames.size(), 1u);
  EXPECT_FALSE(boards[5].stop.has_value());
  // Each stop comes with the game window as the error found it.
  for (const auto& board : boards) {
    if (board.stop) {
      EXPECT_TRUE(pictures.count(board.stop->picture)) << board.file.toStdString();
    }
  }
}

TEST_F(Storyboard, TheFolderHoldsEveryPictureAndAnIndexInStoryOrder) {
  WriteStory();
  WriteChapterText(2, {"8,1,<b>,a & b\x1b[1m", "3,9,<i>"});
  QTemporaryDir out;
  std::vector<storyboard::ChapterBoard> boards;
  QString failure;
  const QString folder = out.path() + QStringLiteral("/board");
  ASSERT_TRUE(storyboard::WriteStoryboard(DataFolder(DataRoot()), folder, {kName}, boards, failure))
      << failure.toStdString();

  QStringList expected{QStringLiteral("index.html")};
  for (const auto& board : boards) {
    for (const auto& frame : board.frames) expected << frame.picture;
    if (board.stop) expected << board.stop->picture;
  }
  QStringList files = QDir(folder).entryList(QDir::Files);
  expected.sort();
  files.sort();
  EXPECT_EQ(files, expected);
  for (const QString& name : files) {
    if (!name.endsWith(QStringLiteral(".png"))) continue;
    EXPECT_EQ(QImage(folder + QLatin1Char('/') + name).size(), QSize(605, 521))
        << name.toStdString();
  }

  QFile index(folder + QStringLiteral("/index.html"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(index.readAll());
  // In story order, each picture once, with its place and its words; the scenario's text is
  // never taken for markup.
  qsizetype at = 0;
  for (const auto& board : boards)
    for (const auto& frame : board.frames) {
      const qsizetype found = html.indexOf(QStringLiteral("src=\"%1\"").arg(frame.picture), at);
      EXPECT_GT(found, at) << frame.picture.toStdString();
      at = std::max(at, found);
    }
  EXPECT_TRUE(html.contains(QStringLiteral("dat/00:11")));
  EXPECT_TRUE(html.contains(QStringLiteral("２行目の文<br>三行目の文")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;")));
  EXPECT_TRUE(html.contains(QStringLiteral("a &amp; b\\x1B[1m</p>")));
  EXPECT_FALSE(html.contains(QChar(0x1b)));
  EXPECT_TRUE(html.contains(QStringLiteral(
      "The chapter stops here: run-time error 13: type mismatch (&quot;9,&lt;i&gt;&quot;)")));
  EXPECT_TRUE(html.contains(QStringLiteral("dat\\02, line 2: 3,9,&lt;i&gt;")));

  // Every picture, the stop's as well, loads with the page, so the page opened at a chapter's
  // anchor, printed or shot headless shows each one: no picture waits to be scrolled to, and no
  // script puts the pictures in later.
  EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
  static const QRegularExpression img(QStringLiteral("<img\\b[^>]*>"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression src(QStringLiteral("\\ssrc=\"([^\"]+)\""));
  static const QRegularExpression deferred(QStringLiteral("\\s(loading\\s*=\\s*\"?lazy|data-src)"),
                                           QRegularExpression::CaseInsensitiveOption);
  QStringList shown;
  for (const QRegularExpressionMatch& tag : img.globalMatch(html)) {
    const QString text = tag.captured();
    EXPECT_FALSE(deferred.match(text).hasMatch()) << text.toStdString();
    const QRegularExpressionMatch picture = src.match(text);
    ASSERT_TRUE(picture.hasMatch()) << text.toStdString();
    shown << picture.captured(1);
  }
  shown << QStringLiteral("index.html");
  shown.sort();
  EXPECT_EQ(shown, expected);
}

// Links planted in the folder under the names of the board's files are replaced by the files;
// what they point to outside keeps its bytes.
TEST_F(Storyboard, LinksInTheFolderAreReplacedAndNothingOutsideIsWritten) {
  WriteStory();
  QTemporaryDir outside, out;
  const QString picture = outside.path() + QStringLiteral("/picture");
  const QString page = outside.path() + QStringLiteral("/page");
  for (const QString& path : {picture, page}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own bytes");
  }
  ASSERT_TRUE(QFile::link(picture, out.path() + QStringLiteral("/00-0006.png")));
  ASSERT_TRUE(QFile::link(page, out.path() + QStringLiteral("/index.html")));

  std::vector<storyboard::ChapterBoard> boards;
  QString failure;
  ASSERT_TRUE(
      storyboard::WriteStoryboard(DataFolder(DataRoot()), out.path(), {kName}, boards, failure))
      << failure.toStdString();
  ASSERT_EQ(boards[0].frames.at(0).picture, "00-0006.png");
  for (const QString& path : {picture, page}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the user's own bytes") << path.toStdString();
  }
  for (const QString& name : {QStringLiteral("00-0006.png"), QStringLiteral("index.html")}) {
    const QFileInfo written(out.path() + QLatin1Char('/') + name);
    EXPECT_FALSE(written.isSymLink()) << name.toStdString();
    EXPECT_TRUE(written.isFile()) << name.toStdString();
  }
  EXPECT_EQ(QImage(out.path() + QStringLiteral("/00-0006.png")).size(), QSize(605, 521));
  QFile index(out.path() + QStringLiteral("/index.html"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  EXPECT_TRUE(index.readAll().startsWith("<!DOCTYPE html>"));
}

TEST_F(Storyboard, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  WriteStory();
  QTemporaryDir out;
  ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("index.html")));
  std::vector<storyboard::ChapterBoard> boards;
  QString failure;
  EXPECT_FALSE(
      storyboard::WriteStoryboard(DataFolder(DataRoot()), out.path(), {kName}, boards, failure));
  EXPECT_EQ(failure, out.path() + QStringLiteral("/index.html: a folder has that name"));
}

// The story's text may hold control characters, which a page cannot: they are written out as
// the error reports write them, and the rest stays as it is, markup escaped.
// A line of commas is a message of as many lines, of which the area shows four: the board keeps
// those and a count, so the page does not grow with the line.
TEST_F(Storyboard, AMessageOfAMillionLinesKeepsTheRowsTheAreaShows) {
  // Empty lines, as a line of commas gives: a text so far down would overflow the typewriter.
  WriteChapter(0, {"8,1,A,one,two,three,four" + std::string(1000000, ','), "8,1,B,x"});
  const auto boards = Play();
  ASSERT_FALSE(boards.front().stop);
  ASSERT_EQ(boards.front().frames.size(), 2u);
  const storyboard::Frame& frame = boards.front().frames.front();
  EXPECT_EQ(frame.lines, (QStringList{"one", "two", "three", "four"}));
  EXPECT_EQ(frame.lines_not_shown, 1000000);
  const QString html = storyboard::IndexHtml(boards, "board", kName);
  EXPECT_TRUE(
      html.contains("four<br><span class=\"not-shown\">(1000000 more lines, which the "
                    "message area does not show)</span></p>"));
  EXPECT_LT(html.size(), 100000);
}

TEST(StoryboardPage, ControlCharactersAreWrittenOut) {
  const struct {
    const char* name;
    QString text, shown;
  } cases[] = {
      {"Escape", QStringLiteral("\x1b[31m赤\x1b[0m"), QStringLiteral("\\x1B[31m赤\\x1B[0m")},
      {"Nul", QString(QChar(0)) + QStringLiteral("a"), QStringLiteral("\\0a")},
      {"TabAndLineEnds", QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\\tb\\nc\\rd")},
      {"BellAndUnitSeparator", QStringLiteral("\a\x1f"), QStringLiteral("\\x07\\x1F")},
      {"DeleteAndC1", QStringLiteral("\x7f") + QChar(0x85), QStringLiteral("\\x7F\\u0085")},
      {"LoneSurrogate", QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("\\uD800x")},
      {"MarkupAndJapanese", QStringLiteral("<b>&\"ぼく\"</b> 🌸"),
       QStringLiteral("&lt;b&gt;&amp;&quot;ぼく&quot;&lt;/b&gt; 🌸")},
  };
  for (const auto& c : cases) {
    storyboard::ChapterBoard board{2, QStringLiteral("dat/02"), {}, {}};
    storyboard::Frame frame;
    frame.chapter = 2;
    frame.file = board.file;
    frame.line = 7;
    frame.speaker = c.text + QStringLiteral("-speaker");
    frame.lines = {c.text + QStringLiteral("-first"), QStringLiteral("second")};
    frame.picture = QStringLiteral("02-0007.png");
    board.frames.push_back(frame);
    const QString html = storyboard::IndexHtml({board}, c.text + QStringLiteral("-folder"),
                                               c.text + QStringLiteral("-hero"));
    for (const char* part :
         {"-speaker</p>", "-first<br>second</p>", "-folder</title>", "-folder</h1>", "-hero and"})
      EXPECT_TRUE(html.contains(c.shown + QLatin1String(part))) << c.name << " " << part;
    // Nothing but the page's own line ends is a control character, and the page is valid UTF-8.
    for (const QChar ch : html) {
      const char16_t u = ch.unicode();
      EXPECT_FALSE((u < 0x20 && u != u'\n') || (u >= 0x7F && u <= 0x9F))
          << c.name << ": U+" << std::hex << int(u);
    }
    EXPECT_TRUE(html.toUtf8().isValidUtf8()) << c.name;
    EXPECT_EQ(QString::fromUtf8(html.toUtf8()), html) << c.name;
  }
}

}  // namespace
}  // namespace kw::test
