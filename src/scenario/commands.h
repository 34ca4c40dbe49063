#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kw {

class Form1;
struct Command;

// What a command takes from its line, characters 3 to the end. Each kind of number names what
// the number means, so that whoever reads a line asks the table, never the code.
enum class ArgumentKind {
  kNone,                // nothing: the command may stand alone on its line
  kPauseSeconds,        // a 16-bit number: the seconds the reading waits
  kBackgroundNumber,    // a 16-bit number: the background, or -1 and 0 to clear the stage
  kEventPictureNumber,  // a 16-bit number: the event picture, its sign how it is drawn
  kCharacterCode,       // a 16-bit sprite code for the row's slot, its sign the mirroring
  kSoundName,           // a file in snd, taken only while sound is on
  kPayload,             // a message: balloon digit, separator, speaker and lines
  kSpriteList,          // comma-separated sprite codes
};

// The argument of a scenario line: character 1 is the code, character 2 a separator never
// looked at, the rest the argument. Taking the argument of a line of one character is an
// invalid argument.
class Argument {
 public:
  Argument(const Command& row, const QString& line) : row_(row), line_(line) {}
  // The table's row of the line's command.
  const Command& Row() const { return row_; }
  QString Text() const;
  int16_t Number() const;

 private:
  const Command& row_;
  const QString& line_;
};

// What a command does when the lines before a kept place are read again at once.
enum class CatchUp {
  kRun,      // runs as it did: the stage, the sprite list, the chapter title come out the same
  kPass,     // passed over: no pause, no sound
  kMessage,  // told to the window's listener, neither typed nor waited for
  kName,     // the hero's name the player gave, from the store, without the dialog
};

// One command of the scenario language.
struct Command {
  char16_t code;
  const char* name;
  ArgumentKind argument;
  bool stops;  // the reading waits after it for the player or a timer
  void (Form1::*run)(const Argument&);
  CatchUp catch_up;
  int slot = kNoSlot;            // the character slot a kCharacterCode command fills: 0, 1 or 2
  bool waits_for_sound = false;  // a sound command that holds the reading until its sound ends

  static constexpr int kNoSlot = -1;
};

// Whether the command shows a message and waits for the player: the only line a kept place may
// point at.
bool IsWaitingMessage(const Command& command);

// Every command, in the order the dispatcher compares the codes. Codes are compared exactly: a
// line that begins with anything else ("a" to "e", a full-width digit, a blank) is a comment.
extern const std::array<Command, 15> kCommands;

// The command of a line, or null for a blank line or a comment.
const Command* FindCommand(const QString& line);

// The pause timer's interval for a pause of `seconds`: the seconds times 1000 in 16 bits, so a
// pause past 32 seconds is an overflow. A pause of 0 or fewer seconds ends at the next turn of
// the event loop, so the chapter never hangs on a timer that cannot fire.
int PauseInterval(int16_t seconds);

}  // namespace kw
