#pragma once

#include "scenario/headless_game.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kw::test {

// A game on the virtual clock with a recording sound service, an in-memory store and a data
// folder of its own, into which a test writes the chapters, pictures and sounds it needs.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Writes a file of the data folder, such as "dat/00"; the bytes are used as given.
  void WriteData(const QString& relative, const QByteArray& bytes);
  // Writes a chapter from lines given in Shift_JIS (byte literals) or ASCII, joined by CR LF.
  void WriteChapter(int chapter, const std::vector<std::string>& lines);
  // Writes a chapter from lines typed as UTF-8 text, encoded to Shift_JIS, joined by CR LF.
  void WriteChapterText(int chapter, const QStringList& lines);

  QString DataRoot() const { return dir_.path(); }

  // Stored value of a key of the game's section, or "<absent>".
  QString Stored(const QString& key) const;
  void Store(const QString& key, const QString& value);

  // The data folder comes first: the game is made on it.
 private:
  QTemporaryDir dir_;
  HeadlessGame headless_;

 public:
  VirtualClock& clock = headless_.clock;
  RecordingSound& sound = headless_.sound;
  MemorySettingsStore& store = headless_.memory_store;
  Game& game = headless_.game;
};

// The first window (or strip over a window) of type T that is shown right now, or nullptr.
template <typename T>
T* FindShown();

}  // namespace kw::test

#include <QApplication>
#include <QWidget>

template <typename T>
T* kw::test::FindShown() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}
