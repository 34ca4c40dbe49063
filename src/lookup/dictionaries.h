#pragma once

#include "lookup/edict.h"
#include "lookup/word_splitter.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace kw {

// Where the dictionaries lie: Debian's by default.
struct DictionaryFiles {
  QString mecab_folder = QString::fromLatin1(WordSplitter::kIpadicFolder);
  QString edict = QString::fromLatin1(EdictIndex::kDebianFile);
};

// MeCab with its dictionary and EDICT, loaded together on a thread of their own the first time
// a word is looked up or a reading asked for, so that the window goes on meanwhile and a game
// that never asks never maps them. One set serves the whole run.
class Dictionaries {
 public:
  using Files = DictionaryFiles;
  // The Debian packages that hold what is loaded.
  static constexpr const char* kPackages = "libmecab2 mecab-ipadic-utf8 edict";

  explicit Dictionaries(Files files = Files());
  ~Dictionaries();
  Dictionaries(const Dictionaries&) = delete;
  Dictionaries& operator=(const Dictionaries&) = delete;

  // The run's set.
  static Dictionaries& Shared();
  // A new set for the run, of `files`, in place of the one there was; only while no window
  // looks words up.
  static void UseFiles(Files files);

  // Starts loading, the first time; later calls do nothing.
  void Load();
  bool Asked() const { return asked_; }
  // Whether loading has ended, well or not.
  bool Loaded() const { return loaded_.load(std::memory_order_acquire); }
  // Waits until loading has ended; starts it when it has not begun.
  void WaitLoaded();

  // Once loaded: the splitter, null without MeCab or its dictionary; the index, null without
  // EDICT (the words then show their readings alone).
  const WordSplitter* Splitter() const { return Loaded() ? splitter_.get() : nullptr; }
  const EdictIndex* Edict() const { return Loaded() && edict_ok_ ? &edict_ : nullptr; }
  // Once loaded, what is missing and which packages to install, in one line; empty when
  // everything is there.
  QString Missing() const { return Loaded() ? missing_ : QString(); }
  // The line that says what is missing, the first time it is asked for once loaded; the run says
  // it once. False when nothing is missing, or it has been said.
  bool TakeMissingReport(QString* line);

 private:
  void LoadNow();

  Files files_;
  bool asked_ = false;
  std::thread loader_;
  std::atomic<bool> loaded_{false};
  std::unique_ptr<WordSplitter> splitter_;
  EdictIndex edict_;
  bool edict_ok_ = false;
  QString missing_;
  bool reported_ = false;
};

}  // namespace kw
