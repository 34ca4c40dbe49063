#pragma once

#include "platform/clock.h"
#include "port/saved_moment.h"
#include "scenario/form1_listener.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace kw {

class Form1;
class SaveSlots;
struct Game;

// A place the reading goes to at once: a message of a chapter, and the hero's name then.
struct ReadingPlace {
  int chapter = 0;
  int line = 0;
  QString hero_name;
  // The replay mode the reading goes on in; none keeps the window's.
  std::optional<int16_t> replay_mode;
};

// Saving, loading and going back in one game window. The window's waiting message is the moment
// a save keeps; going to a place reads its chapter again from the start up to that message at
// once, as resume does (the stage, the characters and the name as they were, nothing waited for,
// played or asked), and shows it. The progress and the settings in the store stay as they are.
// A place asked for while a line is being run is gone to once the window is free again.
class Moments {
 public:
  Moments(Form1& window, Game& game, SaveSlots& saves);
  ~Moments();

  // What the window shows.
  void ChapterOpened(int chapter);
  void MessageShown(const ShownMessage& message);
  // The line the chapter opened for, once; 0 when it opened for no place.
  int TakeLineToGoTo(int chapter);
  // The name a name entry passed on the way gives.
  QString HeroNameCaughtUp(const QString& stored) const;

  // The moment of the waiting message, picture included; nothing before one has waited.
  std::optional<SavedMoment> Now() const;
  // Saves the waiting message to `slot` and says so over the window; false when nothing was
  // saved.
  bool Save(int slot);
  // Loads the slot, or says why it cannot be loaded.
  bool Load(int slot);
  // Goes to `place` as soon as the window is free.
  void GoTo(const ReadingPlace& place);
  // The message before the one waiting, among those shown in this chapter.
  void StepBack(const std::vector<ShownMessage>& shown);
  // The window, made and not yet reading, opens its chapter at `place`; the play settings are
  // set for it already.
  void GoWhenOpened(const ReadingPlace& place);
  // Goes to the place asked for when the window is free; called when a panel of the comforts
  // has closed.
  void GoWhenFree();

  // Called before the reading goes to a place: skip stops.
  void SetLeaving(std::function<void()> leaving) { leaving_ = std::move(leaving); }
  // A short notice over the window; it goes by itself.
  void Notify(const QString& text);
  QString Notice() const;

  static constexpr int kNoticeMs = 2000;
  // Why a slot is not loaded, as its box or notice says.
  static const QString kNoQuickSave;
  static const QString kUnreadable;
  static const QString kChapterChanged;

  // The place a moment loads to, or why not: the slot's chapter changed or is not readable.
  static QString WhyNotLoadable(const DataFolder& data, const SavedMoment& moment);
  // The place of a saved moment, read on in the replay mode that keeps the stored progress from
  // going back when the chapter ends.
  static ReadingPlace PlaceOf(const Game& game, const SavedMoment& moment);

 private:
  void Go();

  Form1& window_;
  Game& game_;
  SaveSlots& saves_;
  int chapter_ = -1;
  std::optional<ShownMessage> waiting_;
  std::optional<ReadingPlace> asked_;  // asked for, not gone to yet
  std::optional<ReadingPlace> going_;  // the chapter is being read up to it
  Timer free_;
  Timer notice_timer_;
  QLabel* notice_;
  std::function<void()> leaving_;
};

}  // namespace kw
