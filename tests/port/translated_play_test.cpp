#include "port/language/translated_play.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "platform/gdi/fonts.h"
#include "platform/widgets/widgets.h"
#include "port/comforts_fixture.h"
#include "port/feed/text_feed.h"
#include "port/saves/resume.h"
#include "settings/play_settings.h"
#include "settings/stored_keys.h"
#include "translation/message_layout.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace kw::test {
namespace {

// The prologue of the bundled story, played with the English translation the tests ship.
class TranslatedPlayTest : public ComfortsTest {
 protected:
  TranslatedPlayTest() {
    for (const char* folder : {"img", "snd"}) {
      const QDir from(QStringLiteral(KW_STORY_DIR "/") + QLatin1String(folder));
      for (const QString& name : from.entryList(QDir::Files))
        WriteData(QLatin1String(folder) + QLatin1Char('/') + name, Read(from.filePath(name)));
    }
    WriteData(QStringLiteral("dat/00"), Read(QStringLiteral(KW_STORY_DIR "/dat/00")));
    WriteData(QStringLiteral("tl/en.po"),
              Read(QStringLiteral(KW_SOURCE_DIR "/tests/data/tl/en.po")));
    WriteStored(store, kTextLanguage, QStringLiteral("en"));
    typed_name = QStringLiteral("Mina");
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  // Reads on, Enter at every waiting message, until the message of `line` waits.
  void ReadTo(int line) {
    for (int i = 0; i < 2000; ++i) {
      if (Waiting() && window->Runner().LineNumber() == line) return;
      if (Waiting()) Key(Qt::Key_Return);
      clock.Advance(50);
    }
    FAIL() << "line " << line << " never waited";
  }

  // The message area as the player reads it: each row's text, with blanks put back where the
  // drawn characters leave a gap wider than a pixel unless `in_cells`, where every character
  // has a cell of its own.
  QStringList Rows(bool in_cells = false) const {
    QStringList rows;
    std::vector<int> rights;
    for (const Surface::DrawnText& t : window->message.msg1_image.DrawnTexts()) {
      const size_t row = static_cast<size_t>(t.rect.top() / MessageGrid::kRowHeight);
      while (rows.size() <= static_cast<qsizetype>(row)) {
        rows << QString();
        rights.push_back(0);
      }
      if (!in_cells && !rows[row].isEmpty() && t.rect.left() - rights[row] > 1)
        rows[row] += QLatin1Char(' ');
      rows[row] += t.text;
      rights[row] =
          t.rect.left() + static_cast<int>(QFontMetricsF(t.font).horizontalAdvance(t.text) + 0.5);
    }
    return rows;
  }
  QString Speaker() const { return window->msg0->text(); }
};

// Dictionary tools look up the Japanese: the clipboard gets the message as written while the
// player reads the translation.
TEST_F(TranslatedPlayTest, TheClipboardGetsTheMessageAsWritten) {
  WriteStored(store, kTextClipboard, QStringLiteral("1"));
  TextFeed feed(store, [](const QString& warning) { ADD_FAILURE() << warning.toStdString(); });
  comforts.SetTextFeed(&feed);
  Open();
  ReadTo(27);
  EXPECT_EQ(Speaker(), QStringLiteral("Rico"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("リコ「Minaさん、ね。すてきな名前！\nようこそ、時計の町ミルトワへ。」"));
  window.reset();
}

// While the translation is still being typed, the peek key shows nothing else.
TEST_F(TranslatedPlayTest, ShiftWhileTheTranslationIsTypedLeavesItTyping) {
  Open();
  bool peeked = false;
  QString speaker;
  QStringList rows;
  std::function<void()> look = [&] {
    const bool at_27 = window->Runner().LineNumber() == 27;
    if (!at_27 || Waiting()) {
      if (!at_27) clock.After(20, look);
      return;
    }
    KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
    speaker = Speaker();
    rows = Rows(/*in_cells=*/true);
    KeyUp(Qt::Key_Shift);
    peeked = true;
  };
  clock.After(20, look);
  ReadTo(27);
  ASSERT_TRUE(peeked);
  EXPECT_EQ(speaker, QStringLiteral("Rico"));
  EXPECT_FALSE(rows.join(QString()).contains(QStringLiteral("すてき")))
      << rows.join('|').toStdString();
  EXPECT_EQ(Rows(),
            (QStringList{QStringLiteral(
                "Mina, then. What a lovely name! Welcome to Miltowa, the town of clocks.")}));
}

TEST_F(TranslatedPlayTest,
       TranslatedMessagesAreWrappedAndUntranslatedFuzzyAndChangedOnesShowAsWritten) {
  Open();
  struct Shown {
    int line;
    const char* speaker;
    QStringList rows;
  };
  const Shown table[] = {
      {14,
       "",
       {"Stepping down from the coach, I found a wide square paved with",
        "cobblestones. In its middle a clock tower stood, so tall it seemed to point",
        "at the sky."}},
      // A line end in the translation starts a row.
      {15,
       "",
       {"I had come to this town as a clockmaker's apprentice, to call on a master.",
        "In my bag: one letter of introduction."}},
      {17, "？？？", {"あっ、あぶなーい！"}},  // fuzzy
      {19,
       "？？？",
       {"ごめんなさい！　パンで前が見えなくて……。",
        "ぶつかっちゃった？　けがはない？"}},  // changed since
      // The hero's name in place, the speaker translated.
      {27, "Rico", {"Mina, then. What a lovely name! Welcome to Miltowa, the town of clocks."}},
      // The hero speaks under the name the player gave.
      {28, "Mina", {"Thank you. I am looking for the workshop of a clockmaker called Johann."}},
  };
  for (const Shown& shown : table) {
    ReadTo(shown.line);
    EXPECT_EQ(Speaker(), QString::fromUtf8(shown.speaker)) << shown.line;
    EXPECT_EQ(Rows(), shown.rows) << shown.line << ": " << Rows().join('|').toStdString();
  }
}

// A translated message is typed in the time its original takes at the chosen speed, however
// many more characters it has: the author's pacing holds.
TEST_F(TranslatedPlayTest, ATranslatedMessageIsTypedInTheTimeOfItsOriginal) {
  const int written =
      static_cast<int>(QStringLiteral("時計師の見習いとして、この町の親方を訪ねてきた。"
                                      "鞄の中には、親方にあてた紹介状が一通。")
                           .size());
  for (int16_t speed : {kSpeedFast, kSpeedNormal, kSpeedSlow}) {
    SCOPED_TRACE(speed);
    game.settings.msg_Speed = speed;
    Open();
    ReadTo(14);
    const qint64 start = clock.Now();
    Key(Qt::Key_Return);
    while (!Waiting()) clock.Advance(1);
    const qint64 took = clock.Now() - start;
    EXPECT_EQ(window->Runner().LineNumber(), 15);
    EXPECT_NEAR(took, written * TypingPause(speed), TypingPause(speed) + 2);
    window->close();
    DropKeptPlace(store);
  }
}

TEST_F(TranslatedPlayTest, ShiftHeldShowsTheMessageAsWrittenInPlace) {
  Open();
  ReadTo(27);
  const QStringList translated = Rows();
  KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(Speaker(), QStringLiteral("リコ"));
  EXPECT_EQ(Rows(/*in_cells=*/true),
            (QStringList{QStringLiteral("Minaさん、ね。すてきな名前！"),
                         QStringLiteral("ようこそ、時計の町ミルトワへ。")}));
  // The original is drawn in the game's own font and cells, as it is typed.
  for (const Surface::DrawnText& t : window->message.msg1_image.DrawnTexts())
    EXPECT_EQ(t.rect.left() % MessageGrid::kCellWidth, 0);
  KeyUp(Qt::Key_Shift);
  EXPECT_EQ(Speaker(), QStringLiteral("Rico"));
  EXPECT_EQ(Rows(), translated);
  // The message still waits, and Enter goes on as ever.
  ASSERT_TRUE(Waiting());
  Key(Qt::Key_Return);
  clock.Advance(50);
  EXPECT_NE(window->Runner().LineNumber(), 27);
}

TEST_F(TranslatedPlayTest, TheBacklogAndTheScreenReaderGiveWhatThePlayerRead) {
  Open();
  ReadTo(27);
  const QString read = QStringLiteral(
      "Rico「Mina, then. What a lovely name! Welcome to Miltowa, the town of clocks.」");
  EXPECT_EQ(window->msg1->accessibleName(), read);
  QString listed;
  // The face each line is listed in: a translation's in the proportional one, as the message
  // area shows it; a message as written in the game's own.
  QString translated_face, written_face;
  Then([&] {
    listed = Listed();
    for (QTextBlock b = Panel()->view()->document()->begin(); b.isValid(); b = b.next()) {
      const QString family = b.begin().fragment().charFormat().font().family();
      if (b.text().startsWith(QStringLiteral("Mina, then."))) translated_face = family;
      if (b.text() == QStringLiteral("あっ、あぶなーい！")) written_face = family;
    }
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(listed.contains(QStringLiteral("Mina, then. What a lovely name!")))
      << listed.toStdString();
  // A fuzzy entry's message was read as written.
  EXPECT_TRUE(listed.contains(QStringLiteral("あっ、あぶなーい！")));
  EXPECT_EQ(translated_face, GameFont(kPGothic, 12).family());
  EXPECT_EQ(written_face, GameFont(kGothic, 12).family());
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(TranslatedPlayTest, TheWindowsAndBoxesShowTheirOwnWordsTranslated) {
  Open();
  Form2 dialog(game);
  dialog.show();
  QStringList captions;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) captions << label->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("Text speed")));
  EXPECT_FALSE(captions.contains(QStringLiteral("表示スピード")));
  // A word the translation leaves alone stays as it is.
  EXPECT_TRUE(captions.contains(QStringLiteral("表示モード")));
  dialog.close();

  const auto box = MakeQuestionBox(QStringLiteral("t"), QStringLiteral("?"), true);
  box->show();
  QStringList buttons;
  for (const QAbstractButton* button : box->buttons()) buttons << button->text();
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
  box->hide();
}

// The name entry, a strip inside the game window, asks in the translation, and a screen reader
// hears the prompt it shows.
TEST_F(TranslatedPlayTest, TheNameEntryAsksInTheTranslation) {
  Open();
  Form3 entry(game, window.get());
  entry.show();
  for (const QWidget* shown :
       {static_cast<QWidget*>(entry.Label4), entry.Picture1, static_cast<QWidget*>(entry.Text1)}) {
    const auto* label = qobject_cast<const QLabel*>(shown);
    EXPECT_EQ(label ? label->text() : shown->accessibleName(), "Enter his name");
  }
  entry.hide();
}

// The comforts menu and the backlog, which lie inside the game window, show their own words
// translated too.
TEST_F(TranslatedPlayTest, TheComfortsMenuAndTheBacklogShowTheirWordsTranslated) {
  Open();
  ReadTo(14);
  QStringList captions;
  QString hint;
  Then([&] {
    for (const QPushButton* control : FindShown<ComfortsMenu>()->Controls())
      captions << control->text();
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_Escape);
  Then([&] {
    hint = Panel()->hint()->text();
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(captions.contains(QStringLiteral("Back to the game")))
      << captions.join('|').toStdString();
  EXPECT_EQ(hint, "Esc, a right click or the wheel down at the end: back");
}

// A translation is someone else's file: a window word written as markup shows as written, and
// the picture it names is never read.
TEST_F(TranslatedPlayTest, AWindowWordWrittenAsMarkupShowsAsWrittenAndReadsNoPicture) {
  QImage red(300, 300, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(DataRoot() + "/red.png"));
  const QString markup = "<img src=\"" + DataRoot() + "/red.png\"><b>mode</b>";
  WriteData("tl/en.po", Read(QStringLiteral(KW_SOURCE_DIR "/tests/data/tl/en.po")) +
                            "\nmsgctxt \"Form2\"\nmsgid \"表示モード\"\nmsgstr \"" +
                            markup.toUtf8().replace("\"", "\\\"") + "\"\n");
  Open();
  Form2 dialog(game);
  dialog.show();
  QLabel* shown = nullptr;
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->text() == markup) shown = label;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->textFormat(), Qt::PlainText);
  const QImage ink = shown->grab().toImage();
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x)
      ASSERT_NE(ink.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
  dialog.close();
}

// More text than four rows can ever hold is no message: it is not laid out, and the message
// shows as written.
TEST_F(TranslatedPlayTest, AMessageLongerThanTheAreaCanEverShowPlaysAsWritten) {
  QByteArray po = Read(QStringLiteral(KW_SOURCE_DIR "/tests/data/tl/en.po"));
  const QByteArray was =
      "\"In its middle a clock tower stood, so tall it seemed to point at the sky.\"";
  ASSERT_TRUE(po.contains(was));
  po.replace(was, "\"" + QByteArray(kMostMessageCharacters - 76, 'a') + "\"");
  WriteData("tl/en.po", po);
  Open();
  ReadTo(14);
  EXPECT_EQ(Rows(),
            (QStringList{QStringLiteral("乗合馬車を降りると、石畳の広場が広がっていた。"),
                         QStringLiteral("真ん中には、空を指すように高い時計塔が立っている。")}));
}

// A language that is no language's name is said, quoted, and the language is chosen as if none
// were set.
TEST_F(TranslatedPlayTest, ALanguageThatIsNoNameIsReported) {
  qputenv("LANGUAGE", "en");
  for (const QString& stored : {QString("../../../tmp/x"), QString(900 * 1024, 'e')}) {
    SCOPED_TRACE(stored.left(20).toStdString());
    WriteStored(store, kTextLanguage, stored);
    QStringList warnings;
    const std::optional<Translation> played =
        LoadPlayerTranslation(game, [&](const QString& w) { warnings << w; });
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("warning: [text] Language=\"")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("is no language's name")) << warnings[0].toStdString();
    EXPECT_LT(warnings[0].size(), 1000);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Language(), "en");
  }
  qunsetenv("LANGUAGE");
}

TEST_F(TranslatedPlayTest, TheResumeQuestionAsksInTheTranslationAndQuotesTheStory) {
  Open();
  ReadTo(19);
  window->close();
  Store("Chapter_no", "3");
  LoadSettings(game.settings, store);
  game.settings.replay_Mode = 1;
  game.settings.play_Chapter = 0;
  Open();
  clock.Advance(100);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(
      questions.front(),
      QStringLiteral(
          "Go on from where you left off?\n\n？？？「ごめんなさい！　パンで前が見えなくて……。」"));
}

TEST_F(TranslatedPlayTest, WithoutALanguageChosenTheLocalesPlaysAndJapanesePlaysTheOriginal) {
  WriteStored(store, kTextLanguage, QString());
  qputenv("LANGUAGE", "ja:en");
  Open();
  ReadTo(14);
  EXPECT_EQ(Rows(),
            (QStringList{QStringLiteral("乗合馬車を降りると、石畳の広場が広がっていた。"),
                         QStringLiteral("真ん中には、空を指すように高い時計塔が立っている。")}));
  qunsetenv("LANGUAGE");
}

}  // namespace
}  // namespace kw::test
