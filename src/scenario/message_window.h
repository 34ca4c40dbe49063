#pragma once

#include "platform/gdi/surface.h"
#include "platform/time/clock.h"
#include "settings/play_settings.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QWidget;

namespace kw {

// The grid the typewriter draws on: every character takes one cell, whatever its width, rows
// start a fixed step apart, and everything is clipped to the text surface's right and bottom
// edges. With the 16-pixel glyphs of the message font, 35 cells and 4 rows show whole.
struct MessageGrid {
  static constexpr int kCellWidth = 16;
  static constexpr int kRowHeight = 18;
  static constexpr int kRight = 561;
  static constexpr int kBottom = 81;
  static constexpr int kGlyphHeight = 16;
  static constexpr int kWholeCells = (kRight - kCellWidth) / kCellWidth + 1;
  static constexpr int kWholeRows = (kBottom - kGlyphHeight) / kRowHeight + 1;
};

// A message payload taken apart as the typewriter takes it: character 1 is the balloon
// position, character 2 a separator, and the rest the speaker and the lines, parted at every
// ASCII comma. A first character that is no digit is a type mismatch, a payload of one
// character an invalid argument. The fields are as written, "＠" not yet replaced.
struct MessageParts {
  int16_t balloon = 0;
  QStringList fields;
};
MessageParts TakeApartMessage(const QString& payload);
// The same with the fields left where they stand in `payload`, which must outlive them: for
// going over every message of a story.
struct MessageInPlace {
  int16_t balloon = 0;
  QList<QStringView> fields;
};
MessageInPlace TakeApartMessageInPlace(const QString& payload);
// The speaker and the lines of a payload of at least two characters, as written: the rest after
// the balloon digit and the separator, parted at every ASCII comma; none when nothing follows.
QStringList MessageFields(const QString& payload);
// A field as it shows: "＠" stands for the hero's name, everywhere in it.
QString WithHeroName(const QString& field, const QString& hero_name);
// The fields with "＠" replaced in every one, after the split, as they show.
MessageParts WithHeroName(MessageParts written, const QString& hero_name);
// The payload taken apart with "＠" replaced in every field, after the split, as it shows.
MessageParts ReadMessage(const QString& payload, const QString& hero_name);

// A message's speaker and its lines, as text.
struct MessageWords {
  QString speaker;
  QStringList lines;
};

// A character of a message shown in place of the one written, and the left edge it is drawn at.
struct PlacedCharacter {
  QString text;
  int x = 0;
};
// What the message area shows in place of a message as written (a translation): the speaker and
// the rows of characters, laid out already in `font`, drawn as they are.
struct MessageInstead {
  QString speaker;
  std::vector<std::vector<PlacedCharacter>> rows;
  QFont font;
  // The characters of the message as written: the rows are typed in the time these would take,
  // however many characters the rows hold. 0: each character of the rows takes its own pause.
  int paced_as = 0;
  // When the rows are a translation's: its lines as text, which whoever hears of the message
  // shown is told, with `speaker`, in place of the story's.
  std::optional<QStringList> translated_lines{};
};

// A message's speaker and lines (`fields`, as ReadMessage gives them) placed as the typewriter
// places them, a cell for each character and a row for each line, to be drawn in `font`.
MessageInstead InCells(const QStringList& fields, const QFont& font);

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

  // Shows one message: `shown` is its payload taken apart with the hero's name in place
  // (ReadMessage). With `instead`, the message is read as written (its errors are the same) but
  // the speaker and the rows shown are those given.
  void Show(const MessageParts& shown, const MessageInstead* instead = nullptr);
  // Draws `shown` whole at once in place of what the text surface shows, as a message that has
  // been typed to its end; the speaker label shows its speaker.
  void DrawWhole(const MessageInstead& shown);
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
  // Whether the listener asks for the message at once (skip).
  bool Hurried() const;
  // Whether the next character pauses: a timed speed, not hurried.
  bool Timed() const;
  // Types the rows given in place of the message; false when the window closed meanwhile.
  bool TypeInstead(const MessageInstead& instead);
  // Brings a character's cell to the screen, or in a hurry keeps it for the message's end.
  void BringToScreen(const QRect& cell, QRect& unshown);
  // Waits the pause after a character at a timed speed, `due` the end of the pause before,
  // the pause `share` of the speed's own; false when the window closed meanwhile.
  bool PauseAfterCharacter(double& due, double share = 1);

  Clock& clock_;
  const PlaySettings& settings_;
  std::function<bool()> do_events_;
  std::function<bool()> hurry_;
  QLabel* speaker_ = nullptr;
  QWidget* marker_ = nullptr;
};

}  // namespace kw
