#pragma once

#include "platform/time/clock.h"

#include <QString>
#include <QWidget>

namespace kw {

class BacklogPanel;
class WordSplitter;

// The readings over the kanji in the backlog: every line of the list gets room above it, and
// each kanji word's reading is drawn there in small kana, over the kanji it reads. The text
// itself stays as it was, to select, copy and read aloud. Made for one backlog panel while the
// comfort is on; until the dictionaries are loaded the room stays empty, and the readings come
// as they are.
class BacklogReadings final : public QWidget {
  Q_OBJECT

 public:
  // The room above each line.
  static constexpr int kRoom = 9;
  static constexpr int kPollMs = 50;

  BacklogReadings(BacklogPanel& backlog, Clock& clock, QString hero_name);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Gives every line listed that has none yet its room above.
  void MakeRoom();

  BacklogPanel& backlog_;
  QString hero_name_;
  Timer poll_;
  bool making_room_ = false;
};

}  // namespace kw
