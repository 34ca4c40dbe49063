// The bundled story played as a new game twice, by Enter at every ▼ and by holding Ctrl: both
// store the same progress, name and settings, skipping keeps the place only where it stopped,
// and it waits for nothing.

#include "port/comforts_fixture.h"
#include "story/story_files.h"

namespace kw::test {
namespace {

class StorySkip : public ComfortsTest {
 protected:
  // Skip passes every message, read or not, through the story's chapters.
  StorySkip() {
    game.sys.data = DataFolder(StoryDir());
    WriteStored(store, kSkipMode, QStringLiteral("all"));
  }

  struct Played {
    std::vector<QString> writes;
    std::vector<int> sound_flags;
    int enters = 0;
    qint64 took = 0;
  };

  Played Play(bool skipping) {
    Played played;
    store.ClearWrites();
    sound.requests.clear();
    ResetSettings(game.settings);
    const qint64 start = clock.Now();
    Open();
    clock.SetIdleHook([&] {
      if (Idle()) return true;  // the name entry and the settings dialog
      if (window->pic_end->isVisible()) {
        window->close();
        return true;
      }
      if (!skipping && Waiting()) {
        ++played.enters;
        Key(Qt::Key_Return);
        return true;
      }
      if (skipping && !Port().skip.Held()) {
        // Stopped by a dialog or a chapter's end: Ctrl again.
        KeyUp(Qt::Key_Control);
        KeyDown(Qt::Key_Control, Qt::ControlModifier);
        return true;
      }
      return false;
    });
    clock.ShowModal(*window);
    played.writes = store.Writes();
    for (const auto& r : sound.requests) played.sound_flags.push_back(r.flags);
    played.took = clock.Now() - start;
    return played;
  }
};

// The writes that begin with `prefix`, or every other one when `inside` is false.
std::vector<QString> WritesOf(const std::vector<QString>& writes, const QString& prefix,
                              bool inside = true) {
  std::vector<QString> kept;
  for (const QString& write : writes)
    if (write.startsWith(prefix) == inside) kept.push_back(write);
  return kept;
}

TEST_F(StorySkip, HoldingCtrlPlaysTheStoryToTheEndStoringWhatReadingStores) {
  typed_name = QStringLiteral("ミナト");
  const Played by_hand = Play(false);
  const Played skipped = Play(true);
  EXPECT_EQ(Stored("Chapter_no"), "5");
  EXPECT_EQ(WritesOf(skipped.writes, "resume/", false), WritesOf(by_hand.writes, "resume/", false));
  // Reading keeps the place at every message; skip only at the few it stopped at, each one a
  // place that reading kept too, in the same order.
  const auto places_by_hand = WritesOf(by_hand.writes, "resume/Line=");
  const auto places_skipped = WritesOf(skipped.writes, "resume/Line=");
  EXPECT_GT(places_by_hand.size(), 100u);
  EXPECT_LT(places_skipped.size(), 20u);
  auto next = places_by_hand.begin();
  for (const QString& place : places_skipped) {
    next = std::find(next, places_by_hand.end(), place);
    ASSERT_NE(next, places_by_hand.end()) << place.toStdString();
  }
  EXPECT_EQ(skipped.enters, 0);
  EXPECT_GT(by_hand.enters, 100);
  EXPECT_EQ(skipped.sound_flags.size(), by_hand.sound_flags.size());
  EXPECT_EQ(std::count(skipped.sound_flags.begin(), skipped.sound_flags.end(), SND_SYNC), 0);
  EXPECT_LT(skipped.took * 10, by_hand.took);
}

}  // namespace
}  // namespace kw::test
