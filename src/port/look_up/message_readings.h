#pragma once

#include "lookup/word_splitter.h"
#include "scenario/message_window.h"
#include "settings/play_settings.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace kw {

class Form1;
class Readings;

// The readings over the kanji in the message window. The message area's grid leaves no room
// over its rows, so only a message of at most two lines gets them: while the comfort is on and the
// dictionaries are there, its lines are typed in the second and fourth rows, laid out in cells
// as the typewriter lays them out, and once it is whole each kanji word's reading shows in small
// kana in the row above it. Longer messages, and every message while it is off, are typed as
// written.
class MessageReadings final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMostLines = 2;

  // The hero's name is read from `settings`.
  MessageReadings(Form1& window, const PlaySettings& settings, const Readings& readings);

  // What the message area shows in place of the message `written` (its speaker and lines as
  // the chapter writes them), if anything; the readings drawn for the message before go.
  std::optional<MessageInstead> ShownInstead(const QStringList& written);
  // The message is whole: its readings show.
  void MessageWhole();
  // Whether the message shown was laid out with room for its readings: its lines are in every
  // other row, from the second.
  bool Spaced() const { return spaced_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Placed {
    QString reading;
    QRect room;
  };

  Form1& window_;
  const PlaySettings& settings_;
  const Readings& readings_;
  bool spaced_ = false;
  QStringList lines_;
  std::vector<Placed> placed_;
};

}  // namespace kw
