/*
 * Loads the word splitter and the EDICT index on one background thread. Load() starts it once,
 * LoadNow() fills the members there, and the accessors read those only after loaded_ is true.
 * asked_ and reported_ have no lock, so their callers belong on one thread.
 */
#include "lookup/dictionaries.h"

namespace kw {

namespace {

std::unique_ptr<Dictionaries>& SharedSet() {
  static std::unique_ptr<Dictionaries> shared;
  return shared;
}

}  // namespace

Dictionaries::Dictionaries(Files files) : files_(std::move(files)) {}

Dictionaries::~Dictionaries() {
  // The thread writes to this object's members, so it has to end before they go.
  if (loader_.joinable()) loader_.join();
}

Dictionaries& Dictionaries::Shared() {
  if (!SharedSet()) SharedSet() = std::make_unique<Dictionaries>();
  return *SharedSet();
}

void Dictionaries::UseFiles(Files files) {
  SharedSet() = std::make_unique<Dictionaries>(std::move(files));
}

void Dictionaries::Load() {
  if (asked_) return;
  asked_ = true;
  loader_ = std::thread([this] { LoadNow(); });
}

void Dictionaries::WaitLoaded() {
  Load();
  if (loader_.joinable()) loader_.join();
}

bool Dictionaries::TakeMissingReport(QString* line) {
  if (!Loaded() || missing_.isEmpty() || reported_) return false;
  reported_ = true;
  if (line) *line = missing_;
  return true;
}

void Dictionaries::LoadNow() {
  QString why;
  splitter_ = WordSplitter::Open(files_.mecab_folder, &why);
  QStringList missing;
  if (!splitter_) missing << why;
  QString edict_why;
  edict_ok_ = edict_.Open(files_.edict, &edict_why);
  if (!edict_ok_) missing << edict_why;
  if (!missing.isEmpty())
    missing_ = QStringLiteral(
                   "Words cannot be looked up (%1); install them with: "
                   "sudo apt-get install %2")
                   .arg(missing.join(QStringLiteral("; ")), QLatin1String(kPackages));
  // Stored last, with release: whoever sees true through Loaded() also sees every member written
  // above.
  loaded_.store(true, std::memory_order_release);
}

}  // namespace kw
