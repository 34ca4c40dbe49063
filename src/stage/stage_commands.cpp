#include "platform/runtime_error.h"
#include "scenario/form1.h"
#include "settings/numbers.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace kw {

namespace {

// Loads a picture file of the data folder at its own size onto the surface's back colour.
void LoadPictureInto(Surface& surface, const DataFolder& data, const QString& folder,
                     const QString& name) {
  const auto path = data.Find(folder, name);
  if (!path) RaiseError(ErrorKind::FileNotFound, DataFolder::Display(folder, name));
  QImageReader reader(*path);
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) RaiseError(ErrorKind::InvalidPicture, DataFolder::Display(folder, name));
  surface.Cls();
  QPainter painter(&surface.Image());
  painter.drawImage(0, 0, image);
}

void CopyAll(Surface& to, const Surface& from) {
  QPainter painter(&to.Image());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, from.Image());
}

}  // namespace

void Form1::ShowBackground(int16_t n) {
  if (n == -1 || n == 0) {
    main_image.SetBackColor(n == -1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    main_image.Cls();
    main_image.Refresh();
    return;
  }
  LoadPictureInto(back, game_.sys.data, QStringLiteral("img"),
                  QStringLiteral("back") + TwoDigit(n));
  CopyAll(main_image, back);
  main_image.Refresh();
}

void Form1::ShowEventPicture(int16_t n) {
  const bool overlay = n < 0;
  n = Abs16(n);
  if (n == 0) {
    CopyAll(main_image, back);
    main_image.Refresh();
    return;
  }
  LoadPictureInto(view, game_.sys.data, QStringLiteral("img"),
                  QStringLiteral("ibent") + TwoDigit(n));
  CopyAll(main_image, overlay ? back : view);
  main_image.Refresh();
}

void Form1::ShowCharacter(int slot_x, int16_t code) {
  Abs16(code);
  CopyAll(work, main_image);
  QPainter(&work.Image()).drawImage(QPoint(slot_x, 0), back.Image(), QRect(slot_x, 0, 200, 400));
  CopyAll(main_image, work);
  main_image.Refresh();
  DoEvents();
}

void Form1::ClearStage() {
  main_image.SetBackColor(qRgb(0, 0, 0));
  main_image.Cls();
  main_image.Refresh();
  msg0->setText(QString());
  msg1_image.Cls();
  msg1_image.Refresh();
  DoEvents();
}

void Form1::LoadSprites(const QString& list) {
  const QStringList items = list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
  game_.stage.sprite_Last = static_cast<int16_t>(items.size() - 1);
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (i > 20) RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("sprite %1").arg(i));
    game_.stage.sprite_Code[i] = Abs16(CInt16(items[i]));
  }
}

}  // namespace kw
