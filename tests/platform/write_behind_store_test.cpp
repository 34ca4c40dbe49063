#include "platform/write_behind_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace kw {
namespace {

const QString kApp = "kw_pellimor";

// A store in memory whose first write waits until the test opens its gate, and which tells on
// which thread it was used.
class GatedStore final : public SettingsStore {
 public:
  QString Read(const QString& app, const QString& section, const QString& key,
               const QString& default_value) const override {
    threads.insert(std::this_thread::get_id());
    return memory.Read(app, section, key, default_value);
  }
  void Write(const QString& app, const QString& section, const QString& key,
             const QString& value) override {
    WriteAll(app, section, {{key, value}});
  }
  void WriteAll(const QString& app, const QString& section, const Entries& entries) override {
    threads.insert(std::this_thread::get_id());
    if (!first_written) {
      first_written = true;
      in_first_write.set_value();
      gate.get_future().wait();
    }
    QString write = section + ":";
    for (const auto& [key, value] : entries) write += " " + key + "=" + value;
    writes.push_back(write);
    memory.WriteAll(app, section, entries);
  }
  QString Location(const QString&) const override { return "gated"; }

  MemorySettingsStore memory;
  std::vector<QString> writes;
  mutable std::set<std::thread::id> threads;
  bool first_written = false;
  std::promise<void> in_first_write;
  std::promise<void> gate;
};

TEST(WriteBehindStoreTest, AWriteNeverWaitsForTheFileAndReachesItInOrderNewestLast) {
  GatedStore below;
  below.memory.Write(kApp, "setting", "Chapter_no", "2");
  auto in_first_write = below.in_first_write.get_future();
  {
    WriteBehindStore store(below);
    EXPECT_EQ(store.Read(kApp, "setting", "Chapter_no", "0"), "2");
    store.Write(kApp, "resume", "Line", "1");
    in_first_write.wait();
    // The first write is held at the file; the window goes on writing and reading meanwhile.
    store.WriteAll(kApp, "resume", {{"Line", "2"}, {"Check", "b"}});
    store.Write(kApp, "resume", "Line", "3");
    store.Write(kApp, "display", "Zoom", "2");
    store.Write(kApp, "resume", "Line", "4");
    EXPECT_EQ(store.Read(kApp, "resume", "Line", ""), "4");
    EXPECT_EQ(store.Read(kApp, "resume", "Check", ""), "b");
    EXPECT_EQ(store.Read(kApp, "display", "Zoom", ""), "2");
    EXPECT_EQ(below.writes.size(), 0u);
    below.gate.set_value();
    store.Finish();
    // What waited for one section was written together, the later value over the earlier; the
    // other section's write keeps its place between.
    EXPECT_EQ(below.writes, (std::vector<QString>{"resume: Line=1", "resume: Line=3 Check=b",
                                                  "display: Zoom=2", "resume: Line=4"}));
    store.Write(kApp, "resume", "Line", "5");
  }
  // Ending the store writes what was still on its way.
  EXPECT_EQ(below.writes.back(), "resume: Line=5");
  EXPECT_EQ(below.memory.Read(kApp, "resume", "Line", ""), "5");
  // The store beneath was used on the writer's thread alone.
  EXPECT_EQ(below.threads.size(), 1u);
  EXPECT_EQ(below.threads.count(std::this_thread::get_id()), 0u);
}

TEST(WriteBehindStoreTest, TheFileHoldsEveryWriteOnceTheStoreIsFinished) {
  QTemporaryDir config;
  {
    IniSettingsStore file(config.path());
    WriteBehindStore store(file);
    for (int line = 1; line <= 200; ++line)
      store.WriteAll(kApp, "resume", {{"Chapter", "1"}, {"Line", QString::number(line)}});
    store.Write(kApp, "setting", "Chara_nm", "  ラファエル ");
    WriteBehindStore::FinishAll();
    EXPECT_EQ(IniSettingsStore(config.path()).Read(kApp, "resume", "Line", ""), "200");
  }
  IniSettingsStore again(config.path());
  EXPECT_EQ(again.Read(kApp, "setting", "Chara_nm", ""), "  ラファエル ");
}

}  // namespace
}  // namespace kw
