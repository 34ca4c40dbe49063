#include "platform/runtime_error.h"
#include "platform/text_draw.h"
#include "scenario/form1.h"
#include "settings/numbers.h"

#include <QLabel>

namespace kw {

namespace {

// The pause after each character: 50, 100 or 150 ms; a speed below 0, which only an edited store
// can hold, types like the fastest timed speed, and 3 or more has no pause.
int CharacterPause(int16_t msg_Speed) {
  if (msg_Speed >= 3) return 0;
  if (msg_Speed < 0) return 50;
  return (msg_Speed + 1) * 50;
}

}  // namespace

void Form1::ShowMessage(const QString& payload) {
  const PlaySettings& s = game_.settings;
  const int16_t d = CInt16(payload.left(1));
  if (payload.size() < 2) RaiseError(ErrorKind::InvalidArgument, QStringLiteral("no message"));
  const QString body = payload.mid(2);

  QStringList fields;
  if (!body.isEmpty()) fields = body.split(QLatin1Char(','));
  for (QString& field : fields) field.replace(QChar(0xFF20), s.chara_Name);

  huki->move(Add16(Mul16(Add16(d, -1), 200), 10), huki->y());
  huki->show();
  if (fields.isEmpty()) RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("no speaker"));
  msg0->setText(fields[0]);
  if (!DoEvents()) return;

  for (qsizetype i = 1; i < fields.size(); ++i) {
    const QString& field = fields[i];
    int16_t x = 0;
    for (const QChar c : field) {
      // The row's top is worked out for each character, so only a row that holds a character
      // can overflow.
      const int top = Mul16(18, static_cast<int>(i - 1));
      DrawTextA(msg1_image, QString(c), QRect(QPoint(x, top), QPoint(561 - 1, 81 - 1)));
      msg1_image.Refresh();
      x = Add16(x, 16);
      const int pause = CharacterPause(s.msg_Speed);
      if (s.msg_Speed < 3) {
        game_.sys.clock.Sleep(pause);
        if (!DoEvents()) return;
      }
    }
    if (s.msg_Speed >= 3 && !DoEvents()) return;
  }
}

}  // namespace kw
