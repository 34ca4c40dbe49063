#include "menus/assets.h"

#include "platform/gdi/fonts.h"

#include <QGuiApplication>
#include <QIcon>
#include <QResource>

// Q_INIT_RESOURCE names a function in the global namespace.
static void InitAssetResources() {
  Q_INIT_RESOURCE(assets);
}

namespace kw {

void InitAssets() {
  static const bool done = (InitAssetResources(), true);
  (void)done;
}

void InstallWindowLook() {
  InitAssets();
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
  InstallFontSubstitutes();
}

QPixmap AssetPicture(const QString& name) {
  InitAssets();
  return QPixmap(QStringLiteral(":/assets/") + name);
}

QStringList ProfileText() {
  InitAssets();
  const QResource resource(QStringLiteral(":/assets/profile.txt"));
  QString text = QString::fromUtf8(resource.uncompressedData());
  text.remove(QLatin1Char('\r'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // A line end after the last line starts no further line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace kw
