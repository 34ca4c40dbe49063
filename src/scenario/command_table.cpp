/*
 * Turns one scenario line into an action of the window: the line's first character picks a row of
 * kCommands, and the row's handler gets an Argument that cuts out the rest. RunCommand serves
 * ordinary reading and answers whether the reading must stop; the catch-up reading uses the same
 * rows but goes by their catch_up field. Handlers that share a method differ only by their row,
 * which they reach through Argument::Row. A handler that lets events run can come back to a closed
 * window.
 */
#include "menus/form3.h"
#include "platform/errors/runtime_error.h"
#include "scenario/commands.h"
#include "scenario/form1.h"
#include "settings/numbers.h"
#include "settings/story.h"

#include <QLabel>
#include <QLineEdit>

namespace kw {

// A row's last fields, the slot and whether its sound is waited for, are given only where the
// command has them.
const std::array<Command, 15> kCommands = {{
    {u'0', "pause", ArgumentKind::kPauseSeconds, true, &Form1::Pause, CatchUp::kPass},
    {u'1', "sound, played to its end", ArgumentKind::kSoundName, false, &Form1::PlaySoundFile,
     CatchUp::kPass, Command::kNoSlot, /*waits_for_sound=*/true},
    {u'2', "sound, started", ArgumentKind::kSoundName, false, &Form1::PlaySoundFile,
     CatchUp::kPass},
    {u'3', "background", ArgumentKind::kBackgroundNumber, false, &Form1::ShowBackground,
     CatchUp::kRun},
    {u'4', "event picture", ArgumentKind::kEventPictureNumber, false, &Form1::ShowEventPicture,
     CatchUp::kRun},
    {u'5', "character, left slot", ArgumentKind::kCharacterCode, false, &Form1::ShowCharacter,
     CatchUp::kRun, /*slot=*/0},
    {u'6', "character, middle slot", ArgumentKind::kCharacterCode, false, &Form1::ShowCharacter,
     CatchUp::kRun, /*slot=*/1},
    {u'7', "character, right slot", ArgumentKind::kCharacterCode, false, &Form1::ShowCharacter,
     CatchUp::kRun, /*slot=*/2},
    {u'8', "message, then wait", ArgumentKind::kPayload, true, &Form1::ShowMessageAndWait,
     CatchUp::kMessage},
    {u'9', "message", ArgumentKind::kPayload, false, &Form1::ShowMessageAndGoOn, CatchUp::kMessage},
    {u'A', "clear the stage and the message", ArgumentKind::kNone, false, &Form1::ClearStage,
     CatchUp::kRun},
    {u'B', "sprite list", ArgumentKind::kSpriteList, false, &Form1::LoadSprites, CatchUp::kRun},
    {u'C', "hero's name", ArgumentKind::kNone, false, &Form1::AskHeroName, CatchUp::kName},
    {u'D', "chapter title", ArgumentKind::kNone, false, &Form1::ShowChapterTitle, CatchUp::kRun},
    {u'E', "hide the chapter title", ArgumentKind::kNone, false, &Form1::HideChapterTitle,
     CatchUp::kRun},
}};

QString Argument::Text() const {
  // Two characters are enough: "8" alone raises the error, "8 " gives an empty text, and "3 12"
  // gives "12".
  if (line_.size() < 2) RaiseError(ErrorKind::InvalidArgument, QStringLiteral("no argument"));
  return line_.mid(2);
}

int16_t Argument::Number() const {
  return CInt16(Text());
}

bool IsWaitingMessage(const Command& command) {
  // Both fields are needed: '9' also takes a payload but goes on, and '0' also stops but takes
  // seconds.
  return command.argument == ArgumentKind::kPayload && command.stops;
}

const Command* FindCommand(const QString& line) {
  // Blank lines must leave here, since line[0] needs at least one character.
  if (line.isEmpty()) return nullptr;
  for (const Command& command : kCommands)
    if (line[0].unicode() == command.code) return &command;
  return nullptr;
}

int16_t Form1::RunCommand(const QString& line) {
  const Command* command = FindCommand(line);
  if (!command) return 0;  // blank lines and comments
  (this->*command->run)(Argument(*command, line));
  // The answer comes from the row, not the handler, so a handler that returns early still yields
  // the row's value.
  return command->stops ? 1 : 0;
}

int PauseInterval(int16_t seconds) {
  // 32 seconds give 32000, which fits; 33 would give 33000, above the 16-bit limit of 32767.
  const int16_t ms = Mul16(seconds, 1000);
  return ms > 0 ? ms : 1;
}

// The row stops the reading, and tm_Wait_Timer, which turns the timer off again, resumes it
// through Advance.
void Form1::Pause(const Argument& a) {
  tm_Wait.SetInterval(PauseInterval(a.Number()));
  tm_Wait.SetEnabled(true);
}

// Serves '1' and '2'. Neither row stops the reading, because a synchronous sound holds it inside
// Play itself.
void Form1::PlaySoundFile(const Argument& a) {
  // With sound off the argument is not even taken from the line.
  if (game_.settings.snd_Use != 1) return;
  // In a hurry a sound that would be waited for is only started.
  const int flags = a.Row().waits_for_sound && !Hurrying() ? SND_SYNC : SND_ASYNC;
  // A name that leads to no file plays the default sound, as the system does.
  const auto path = game_.sys.data.Find(kSoundFolder, a.Text());
  game_.sys.sound.Play(path.value_or(NativePath()), flags);
}

void Form1::ShowBackground(const Argument& a) {
  stage.ShowBackground(a.Number());
}

void Form1::ShowEventPicture(const Argument& a) {
  stage.ShowEventPicture(a.Number());
}

void Form1::ShowCharacter(const Argument& a) {
  stage.ShowCharacter(a.Row().slot, a.Number());
  // Lets the new picture be drawn before the next line runs. A close during this call is noticed
  // by ReadOn after the line.
  DoEvents();
}

void Form1::ShowMessageAndWait(const Argument& a) {
  ShownMessage shown = ShowMessage(a.Text());
  // Events run while the message is typed, so the window may have closed; going on could restart
  // tm_Auto after Form_Unload had stopped it.
  if (unloaded_) return;
  lbl_Next->show();
  // Keys advance the text only while this is true and lbl_Next is showing; Advance undoes both.
  KeyPreview = true;
  if (game_.settings.msg_Type == kAutoAdvance) tm_Auto.SetEnabled(true);
  shown.waits = true;
  TellShown(shown);
}

void Form1::ShowMessageAndGoOn(const Argument& a) {
  const ShownMessage shown = ShowMessage(a.Text());
  if (!unloaded_) TellShown(shown);
}

void Form1::ClearStage(const Argument&) {
  stage.Clear();
  message.ClearText();
  DoEvents();
}

void Form1::LoadSprites(const Argument& a) {
  stage.LoadSprites(a.Text());
}

void Form1::AskHeroName(const Argument&) {
  // The strip is a child of this window, so it lies over the message area on every desktop.
  Form3 dialog(game_, this);
  // The name must be filled in before ShowModal, which holds the reading until the dialog closes.
  dialog.Text1->setText(kDefaultHeroName);
  dialog.PlaceOver(*this);
  game_.sys.clock.ShowModal(dialog);
}

void Form1::ShowChapterTitle(const Argument&) {
  const int chapter = game_.settings.play_Chapter;
  // With kEpilogue at 5, chapter 3 reads "Chapter 3" and chapter 5 reads "Epilogue".
  lbl_Chapter->setText(chapter == kEpilogue
                           ? QStringLiteral("Epilogue")
                           : QStringLiteral("Chapter ") + QString::number(chapter));
  lbl_Chapter->show();
  DoEvents();
}

void Form1::HideChapterTitle(const Argument&) {
  lbl_Chapter->hide();
}

}  // namespace kw
