#include "menus/form3.h"
#include "platform/runtime_error.h"
#include "scenario/form1.h"
#include "settings/numbers.h"

#include <QLabel>
#include <QLineEdit>

namespace kw {

int16_t Form1::RunCommand(const QString& line) {
  // Character 1 is the code, character 2 a separator never looked at, the rest the argument.
  auto argument = [&line]() -> QString {
    if (line.size() < 2) RaiseError(ErrorKind::InvalidArgument, QStringLiteral("no argument"));
    return line.mid(2);
  };
  if (line.isEmpty()) return 0;
  const char16_t code = line[0].unicode();
  switch (code) {
    case u'0':
      Pause(CInt16(argument()));
      return 1;
    case u'1':
    case u'2':
      if (game_.settings.snd_Use == 1)
        PlaySoundFile(argument(), code == u'1' ? SND_SYNC : SND_ASYNC);
      return 0;
    case u'3':
      ShowBackground(CInt16(argument()));
      return 0;
    case u'4':
      ShowEventPicture(CInt16(argument()));
      return 0;
    case u'5':
    case u'6':
    case u'7': {
      const int x = Mul16(code - u'5', 200);
      ShowCharacter(x, CInt16(argument()));
      return 0;
    }
    case u'8':
      ShowMessage(argument());
      if (unloaded_) return 1;
      lbl_Next->show();
      KeyPreview = true;
      if (game_.settings.msg_Type == 1) tm_Auto.SetEnabled(true);
      return 1;
    case u'9':
      ShowMessage(argument());
      return 0;
    case u'A':
      ClearStage();
      return 0;
    case u'B':
      LoadSprites(argument());
      return 0;
    case u'C':
      AskHeroName();
      return 0;
    case u'D':
      ShowChapterTitle();
      return 0;
    case u'E':
      lbl_Chapter->hide();
      return 0;
    default:
      return 0;  // blank lines and comments
  }
}

void Form1::Pause(int16_t seconds) {
  const int16_t ms = Mul16(seconds, 1000);
  // A pause of 0 or fewer seconds ends at the next turn of the event loop, so the chapter never
  // hangs on a timer that cannot fire.
  tm_Wait.SetInterval(ms > 0 ? ms : 1);
  tm_Wait.SetEnabled(true);
}

void Form1::PlaySoundFile(const QString& name, int flags) {
  // A name that leads to no file plays the default sound, as the system does.
  const auto path = game_.sys.data.Find(QStringLiteral("snd"), name);
  game_.sys.sound.Play(path.value_or(NativePath()), flags);
}

void Form1::AskHeroName() {
  // The strip is a child of this window, so it lies over the message area on every desktop.
  Form3 dialog(game_, this);
  dialog.Text1->setText(kDefaultHeroName);
  dialog.PlaceOver(*this);
  game_.sys.clock.ShowModal(dialog);
}

void Form1::ShowChapterTitle() {
  const int chapter = game_.settings.play_Chapter;
  lbl_Chapter->setText(chapter == 5 ? QStringLiteral("Epilogue")
                                    : QStringLiteral("Chapter ") + QString::number(chapter));
  lbl_Chapter->show();
  DoEvents();
}

}  // namespace kw
