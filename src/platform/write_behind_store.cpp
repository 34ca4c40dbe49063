/*
 * Queues settings writes for one thread that applies them to the store beneath. A write is
 * recorded in written_, then queued; Run swaps out the whole queue, merges neighbouring writes and
 * applies them under below_mutex_. Finish and OnWriter note the value of handed_ and sleep on
 * done_ until finished_ reaches it. Read answers from written_ first and turns to the store
 * beneath only for a key not written this run.
 */
#include "platform/write_behind_store.h"

#include <utility>
#include <vector>

namespace kw {

namespace {

// The stores alive in this process, for FinishAll.
std::mutex& LiveMutex() {
  static std::mutex mutex;
  return mutex;
}
std::set<WriteBehindStore*>& Live() {
  static std::set<WriteBehindStore*> stores;
  return stores;
}

// Puts `entries` into `into`, a later value of a key in place of the earlier one.
void MergeEntries(SettingsStore::Entries& into, const SettingsStore::Entries& entries) {
  // Entries {a=1, b=2} given {b=3, c=4} become {a=1, b=3, c=4}.
  for (const auto& entry : entries) {
    bool replaced = false;
    for (auto& kept : into)
      if (kept.first == entry.first) {
        kept.second = entry.second;
        replaced = true;
      }
    if (!replaced) into.push_back(entry);
  }
}

}  // namespace

WriteBehindStore::WriteBehindStore(SettingsStore& below) : below_(below) {
  writer_ = std::thread([this] { Run(); });
  const std::lock_guard lock(LiveMutex());
  Live().insert(this);
}

WriteBehindStore::~WriteBehindStore() {
  {
    // FinishAll holds this lock while it waits on the stores, so a store cannot be destroyed under
    // it.
    const std::lock_guard lock(LiveMutex());
    Live().erase(this);
  }
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void WriteBehindStore::FinishAll() {
  const std::lock_guard lock(LiveMutex());
  for (WriteBehindStore* store : Live()) store->Finish();
}

void WriteBehindStore::Finish() {
  std::unique_lock lock(mutex_);
  // The count on entry: writes handed over later do not lengthen the wait.
  const std::uint64_t until = handed_;
  done_.wait(lock, [&] { return finished_ >= until; });
}

void WriteBehindStore::Hand(Pending pending) const {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(pending));
    ++handed_;
  }
  wake_.notify_one();
}

// The caller must hold neither mutex, since the writer needs both to get this far. The task runs
// with below_mutex_ already held, so it uses below_ without locking, and it may refer to the
// caller's locals because the caller waits for it.
void WriteBehindStore::OnWriter(std::function<void()> task) const {
  std::uint64_t mine = 0;
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(Pending{{}, {}, {}, std::move(task)});
    mine = ++handed_;
  }
  wake_.notify_one();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finished_ >= mine; });
}

QString WriteBehindStore::Read(const QString& app, const QString& section, const QString& key,
                               const QString& default_value) const {
  bool opened = false;
  {
    const std::lock_guard lock(mutex_);
    if (const auto it = written_.find({app, section, key}); it != written_.end()) return it->second;
    opened = opened_.count(app) > 0;
  }
  if (!opened) {
    QString value;
    OnWriter([&] { value = below_.Read(app, section, key, default_value); });
    const std::lock_guard lock(mutex_);
    opened_.insert(app);
    return value;
  }
  const std::lock_guard lock(below_mutex_);
  return below_.Read(app, section, key, default_value);
}

void WriteBehindStore::Write(const QString& app, const QString& section, const QString& key,
                             const QString& value) {
  WriteAll(app, section, {{key, value}});
}

void WriteBehindStore::WriteAll(const QString& app, const QString& section,
                                const Entries& entries) {
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, value] : entries) written_[{app, section, key}] = value;
    opened_.insert(app);  // by the writer, before anything else of this application
  }
  Hand(Pending{app, section, entries, {}});
}

QString WriteBehindStore::Location(const QString& app) const {
  const std::lock_guard lock(below_mutex_);
  return below_.Location(app);
}

void WriteBehindStore::Run() {
  for (;;) {
    std::deque<Pending> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything is written
      // Taking the whole queue frees mutex_ at once, so new writes can queue during the slow work
      // below.
      batch.swap(queue_);
    }
    // Writes to one section that follow each other are written together; a task keeps its place
    // between the writes.
    std::vector<Pending> steps;
    for (Pending& pending : batch) {
      // Only neighbours merge: writes to sections A, A, B, A become three steps, A, B, A.
      Pending* last = steps.empty() ? nullptr : &steps.back();
      if (!pending.task && last && !last->task && last->app == pending.app &&
          last->section == pending.section) {
        MergeEntries(last->entries, pending.entries);
      } else {
        steps.push_back(std::move(pending));
      }
    }
    {
      const std::lock_guard lock(below_mutex_);
      for (const Pending& step : steps) {
        if (step.task) {
          step.task();
        } else {
          below_.WriteAll(step.app, step.section, step.entries);
        }
      }
    }
    {
      const std::lock_guard lock(mutex_);
      // Counts what was handed over, not the merged steps: four writes merged into three steps
      // still add 4, or the waiters would never see their number reached.
      finished_ += batch.size();
    }
    done_.notify_all();
  }
}

}  // namespace kw
