// The bundled story played from beginning to end on the virtual clock by a scripted player, who
// presses Enter on every ▼, types a name when asked, accepts the display settings and closes the
// window at the end panel.

#include "menus/face_button.h"
#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/form4.h"
#include "menus/picture_button.h"
#include "scenario/form1.h"
#include "story/story_files.h"
#include "support/game_fixture.h"
#include "support/scripted_player.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kw::test {
namespace {

const QString kName = QStringLiteral("ミナト");

// How many messages of the chapters wait for the player.
int WaitingMessages(int from, int to) {
  int count = 0;
  for (int chapter = from; chapter <= to; ++chapter) {
    QFile file(StoryDir() + QStringLiteral("/dat/0") + QString::number(chapter));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) count += line.startsWith('8');
  }
  return count;
}

class StoryPlay : public GameFixture {
 protected:
  StoryPlay() { game.sys.data = DataFolder(StoryDir()); }

  struct Seen {
    QStringList chapter_no;  // every value stored in Chapter_no, in order, without repeats
    QStringList speakers;
    int messages = 0;
    bool end_panel = false;
  };

  // Plays from the title menu: `start` clicks its way to a game window, which is played until it
  // closes; the player acts whenever the game waits for them.
  Seen Play(const std::function<void()>& start) {
    Seen seen;
    int actions = 0;
    auto note = [&] {
      const QString stored = Stored(QStringLiteral("Chapter_no"));
      if (stored != QStringLiteral("<absent>") &&
          (seen.chapter_no.isEmpty() || seen.chapter_no.back() != stored))
        seen.chapter_no << stored;
    };
    clock.SetStallHandler([&] {
      ADD_FAILURE() << "the story stopped with nothing left to do";
      if (Form1* window = FindShown<Form1>()) window->close();
    });
    ScriptedPlayer player{kName,
                          [&](Form1& window) {
                            ++seen.messages;
                            if (!seen.speakers.contains(window.msg0->text()))
                              seen.speakers << window.msg0->text();
                          },
                          [&](Form1&) { seen.end_panel = true; }};
    clock.SetIdleHook([&]() -> bool {
      note();
      Form1* window = FindShown<Form1>();
      if (++actions > 20000) {
        ADD_FAILURE() << "the story does not end";
        if (window) window->close();
        return true;
      }
      return player.Act();
    });
    start();
    note();
    clock.SetIdleHook({});
    return seen;
  }
};

TEST_F(StoryPlay, ANewGamePlaysFromThePrologueToTheEndPanel) {
  Form0 title(game);
  title.show();
  const Seen seen = Play([&] { QTest::mouseClick(title.pic_new[0], Qt::LeftButton); });
  EXPECT_TRUE(seen.end_panel);
  EXPECT_EQ(seen.chapter_no, (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(seen.messages, WaitingMessages(0, 5));
  // The name typed in the prologue stands for "＠" from then on, in names and in lines.
  EXPECT_EQ(game.settings.chara_Name, kName);
  EXPECT_EQ(Stored(QStringLiteral("Chara_nm")), kName);
  EXPECT_TRUE(seen.speakers.contains(kName));
  for (const char* companion : {"リコ", "セレナ", "ヨハン", "ピノ", "ココ"})
    EXPECT_TRUE(seen.speakers.contains(QString::fromUtf8(companion))) << companion;
  // The display settings chosen after the prologue were stored with the progress.
  EXPECT_EQ(Stored(QStringLiteral("Message_speed")), "1");
  EXPECT_EQ(Stored(QStringLiteral("Message_type")), "0");
  EXPECT_EQ(Stored(QStringLiteral("Message_timer")), "3");
  EXPECT_EQ(Stored(QStringLiteral("Sound_use")), "1");
  // Every sound the story asks for was found, played to its end or started.
  ASSERT_FALSE(sound.requests.empty());
  bool sync = false, async = false;
  for (const auto& request : sound.requests) {
    EXPECT_FALSE(request.path.isEmpty()) << "a sound that is not there";
    (request.flags == SND_SYNC ? sync : async) = true;
  }
  EXPECT_TRUE(sync && async);
}

TEST_F(StoryPlay, AChapterReplayedFromTheSelectEndsWithoutTouchingTheProgress) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("5"));
  Store(QStringLiteral("Chara_nm"), kName);
  Form0 title(game);
  title.show();
  // Continue, then Chapter 2; BACK once the game window has closed by itself.
  clock.SetStallHandler({});
  const Seen seen = Play([&] {
    clock.After(1, [&] {
      Form4* select = FindShown<Form4>();
      ASSERT_NE(select, nullptr);
      QTest::mouseClick(select->Command1[1], Qt::LeftButton);
      QTest::mouseClick(select->Command1[5], Qt::LeftButton);
    });
    QTest::mouseClick(title.pic_load[0], Qt::LeftButton);
  });
  EXPECT_FALSE(seen.end_panel);
  EXPECT_EQ(seen.chapter_no, QStringList{"5"});
  EXPECT_EQ(seen.messages, WaitingMessages(2, 2));
  EXPECT_TRUE(seen.speakers.contains(kName));  // the stored name, not the default one
  EXPECT_TRUE(seen.speakers.contains(QStringLiteral("セレナ")));
  EXPECT_EQ(FindShown<Form4>(), nullptr);
}

}  // namespace
}  // namespace kw::test
