#include "scenario/chapter_runner.h"

#include "platform/runtime_error.h"
#include "platform/trace.h"
#include "settings/numbers.h"
#include "settings/story.h"

#include <new>

namespace kw {

ChapterRunner::ChapterRunner(const DataFolder& data) : data_(data) {}

void ChapterRunner::Open(int chapter) {
  name_ = DataFolder::Display(kChapterFolder, ChapterFileName(chapter));
  const auto path = FindChapterFile(data_, chapter);
  if (!path || !file_.Open(*path)) {
    ErrorScope scope(QStringLiteral("opening chapter %1").arg(chapter));
    RaiseError(ErrorKind::FileNotFound, name_);
  }
  qCDebug(lcScenario).noquote() << "chapter" << chapter << "opened:" << name_;
}

void ChapterRunner::Close() {
  file_.Close();
}

ChapterRunner::Stop ChapterRunner::ReadOn(const Dispatch& run,
                                          const std::function<bool()>& closed) {
  while (!file_.Eof()) {
    const QString line = file_.LineInput();
    qCDebug(lcScenario).noquote() << QStringLiteral("%1:%2:").arg(name_).arg(file_.LineNumber())
                                  << WithControlsWrittenOut(line);
    int16_t result;
    {
      ErrorScope scope(ErrorScope::ScenarioLine(name_, file_.LineNumber(), line));
      // An allocation that fails anywhere in the line (Qt's own containers throw std::bad_alloc
      // too) ends the game with the report of the line. What the line had allocated is given
      // back as the exception leaves it, so the report itself has room.
      try {
        result = run(line);
      } catch (const std::bad_alloc&) {
        RaiseError(ErrorKind::OutOfMemory);
      }
    }
    if (closed()) return Stop::kAbandoned;
    if (result != 0) return Stop::kWaits;
  }
  file_.Close();
  qCDebug(lcScenario).noquote() << "chapter ended:" << name_;
  return Stop::kEnded;
}

ChapterEnd EndOfChapter(const PlaySettings& s, SettingsStore& store) {
  if (s.play_Chapter == kEpilogue) {
    WriteChapterNo(store, kEpilogue);
    return ChapterEnd::kFinished;
  }
  const int16_t stored = ReadChapterNo(store);
  if (s.replay_Mode == 1 && s.play_Chapter < stored) return ChapterEnd::kBackToSelect;
  // Only a new game plays the prologue: the chapter select starts chapters 1 to 5.
  return s.play_Chapter == 0 ? ChapterEnd::kNextAfterSettings : ChapterEnd::kNext;
}

void MoveToNextChapter(PlaySettings& s, SettingsStore& store) {
  s.play_Chapter = Add16(s.play_Chapter, 1);
  WriteChapterNo(store, s.play_Chapter);
  SaveSettings(s, store);
}

}  // namespace kw
