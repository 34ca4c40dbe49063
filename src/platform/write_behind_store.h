#pragma once

#include "platform/settings_store.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

namespace kw {

// A store that hands its writes to a writer thread of its own, so that a write of the file (a
// lock file, a temporary file, a sync to the disk and a rename) never holds up the window. The
// writes reach the store beneath in the order they were made; writes to one section that are
// still waiting when the writer comes to them are written together, the later value of a key
// over the earlier, so an older value never lands over a newer one. A value written this run
// reads back at once, before it reaches the file.
//
// The store beneath is never used by two threads at once, and it first opens each
// application's file on the writer's thread, so whatever it makes for a file lives there.
class WriteBehindStore final : public SettingsStore {
 public:
  explicit WriteBehindStore(SettingsStore& below);
  // Writes what is still waiting, then ends the writer.
  ~WriteBehindStore() override;

  QString Read(const QString& app, const QString& section, const QString& key,
               const QString& default_value) const override;
  void Write(const QString& app, const QString& section, const QString& key,
             const QString& value) override;
  void WriteAll(const QString& app, const QString& section, const Entries& entries) override;
  QString Location(const QString& app) const override;

  // Returns once every write made so far has reached the store beneath.
  void Finish();
  // Finish for every store of this kind: for a process that is about to end without unwinding.
  static void FinishAll();

 private:
  // One write as it was made, or a task to run on the writer's thread.
  struct Pending {
    QString app;
    QString section;
    Entries entries;
    std::function<void()> task;
  };

  void Run();
  // Runs `task` on the writer's thread, after the writes before it, and waits for it.
  void OnWriter(std::function<void()> task) const;
  void Hand(Pending pending) const;

  SettingsStore& below_;
  // Taken only by the writer while it uses the store beneath, and by reads that must look there.
  mutable std::mutex below_mutex_;

  mutable std::mutex mutex_;  // guards everything below it; never held while the file is written
  mutable std::condition_variable wake_;
  mutable std::condition_variable done_;
  mutable std::deque<Pending> queue_;
  mutable std::uint64_t handed_ = 0;    // writes and tasks handed to the writer
  mutable std::uint64_t finished_ = 0;  // of them, those done
  bool stopping_ = false;
  std::map<std::tuple<QString, QString, QString>, QString> written_;  // every value written
  mutable std::set<QString> opened_;  // applications whose file the writer has opened

  std::thread writer_;
};

}  // namespace kw
