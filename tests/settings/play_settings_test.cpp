/*
 * Checks how play settings go to and from a key-value store, using an in-memory store so no test
 * depends on another. Values are seeded or saved first, then read back or compared with the
 * store's ordered log of writes.
 */
#include "settings/play_settings.h"
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// Seeded values must be written under the same application and section that the loading code
// reads, or the tests would see only defaults.
const QString kApp = "kw_pellimor";
const QString kSection = "setting";

TEST(PlaySettingsTest, NothingStoredGivesTheNewGameValues) {
  MemorySettingsStore store;
  PlaySettings s;
  LoadSettings(s, store);
  EXPECT_EQ(s.chara_Name, "ラファエル");
  EXPECT_EQ(s.msg_Speed, 1);
  EXPECT_EQ(s.msg_Type, 0);
  EXPECT_EQ(s.msg_Timer, 3);
  EXPECT_EQ(s.snd_Use, 1);
  EXPECT_EQ(ReadChapterNo(store), 0);
}

TEST(PlaySettingsTest, SaveWritesFiveKeysInOrderAndLoadReadsThemBack) {
  MemorySettingsStore store;
  PlaySettings s;
  ResetSettings(s);
  // The surrounding spaces show that neither saving nor loading trims the name.
  s.chara_Name = "  アル ";
  s.msg_Speed = 3;
  s.msg_Type = 1;
  s.msg_Timer = 10;
  s.snd_Use = 0;
  s.play_Chapter = 4;
  s.replay_Mode = 1;
  SaveSettings(s, store);
  EXPECT_EQ(store.Writes(),
            (std::vector<QString>{"setting/Chara_nm=  アル ", "setting/Message_speed=3",
                                  "setting/Message_type=1", "setting/Message_timer=10",
                                  "setting/Sound_use=0"}));
  PlaySettings loaded;
  LoadSettings(loaded, store);
  // Every stored value differs from its new-game value, so each read is seen to take it.
  EXPECT_EQ(loaded.chara_Name, s.chara_Name);
  EXPECT_EQ(loaded.msg_Speed, 3);
  EXPECT_EQ(loaded.msg_Type, 1);
  EXPECT_EQ(loaded.msg_Timer, 10);
  EXPECT_EQ(loaded.snd_Use, 0);
  EXPECT_EQ(loaded.play_Chapter, 0);  // neither the chapter nor the replay flag is stored
  EXPECT_EQ(loaded.replay_Mode, 0);
}

TEST(PlaySettingsTest, ResetTouchesNoStoredValue) {
  MemorySettingsStore store;
  store.Write(kApp, kSection, "Chapter_no", "5");
  // Empties only the log: the seeded 5 stays readable below, and its own write is not mistaken for
  // one made by the reset.
  store.ClearWrites();
  PlaySettings s;
  ResetSettings(s);
  EXPECT_TRUE(store.Writes().empty());
  EXPECT_EQ(ReadChapterNo(store), 5);
}

TEST(PlaySettingsTest, ABadStoredNumberEndsTheProgramNamingTheKey) {
  MemorySettingsStore store;
  store.Write(kApp, kSection, "Message_speed", "fast");
  PlaySettings s;
  EXPECT_EXIT(LoadSettings(s, store), ::testing::ExitedWithCode(1),
              "type mismatch.*Message_speed=\"fast\"");
  // 40000 is numeric but exceeds 32767, the signed 16-bit maximum, hence overflow instead of a
  // type mismatch.
  store.Write(kApp, kSection, "Chapter_no", "40000");
  EXPECT_EXIT(ReadChapterNo(store), ::testing::ExitedWithCode(1), "overflow.*Chapter_no");
}

}  // namespace
}  // namespace kw
