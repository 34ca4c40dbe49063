#pragma once

#include "platform/clock.h"
#include "platform/surface.h"
#include "settings/play_settings.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

namespace kw {

// A message payload read into its parts: the balloon digit and the fields, field 0 the speaker
// and the rest the lines, "＠" replaced by the hero's name after the split. A payload without
// a readable balloon digit or shorter than two characters fails as the message window does.
struct MessageFields {
  int16_t balloon = 0;
  QStringList fields;
};
MessageFields ReadMessage(const QString& payload, const QString& hero_name);

// The message area of the game window: the speaker's name in a label, the lines of a message
// typed one character at a time into the text surface at the player's speed, and the balloon
// marker at the foot of the stage over the speaker's slot.
class MessageWindow {
 public:
  // `do_events` lets pending events run and answers whether the window is still open; the
  // typewriter stops at once when it is not.
  MessageWindow(Clock& clock, const PlaySettings& settings, std::function<bool()> do_events);

  // The controls of the game window that show the speaker and the marker.
  void Attach(QLabel* speaker, QWidget* marker);

  // Shows one message payload: the balloon digit, a separator, then the speaker and the lines,
  // parted by ASCII commas, with "＠" standing for the hero's name.
  void Show(const QString& payload);
  // While `hurry` answers true, every character is drawn without a pause, as at the fastest
  // speed; the player's speed is left as it is.
  void SetHurry(std::function<bool()> hurry) { hurry_ = std::move(hurry); }
  // Empties the speaker and the text and hides the marker, before a run of lines is read.
  void Clear();
  // Empties the speaker and the text; the marker stays where it is.
  void ClearText();

  // The text surface: 569 × 81, cells of 16 pixels, rows 18 pixels apart.
  Surface msg1_image{569, 81, qRgb(255, 255, 255)};

 private:
  // Whether the next character pauses: a timed speed, not hurried.
  bool Timed() const;

  Clock& clock_;
  const PlaySettings& settings_;
  std::function<bool()> do_events_;
  std::function<bool()> hurry_;
  QLabel* speaker_ = nullptr;
  QWidget* marker_ = nullptr;
};

}  // namespace kw
