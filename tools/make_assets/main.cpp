// Paints the windows' own pictures: the title picture, the ten title buttons, the profile page's
// background, the button face, the settings dialog's paper, the balloon marker and the icon.
//
//   build/tool_make_assets assets
//
// Everything is drawn with QPainter from fixed random seeds, so a run on the same machine gives
// the same files. The buttons are cut out of the finished title picture (as decoded from its
// JPEG), so each lies seamlessly on the spot it covers.

#include "assets.h"
#include "tools/common/output.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Any file that cannot be written ends the run: the buttons are cut from the written title.
void Save(kw::tools::Output& out, const QImage& image, const QString& name, const char* format,
          int quality = -1) {
  if (!out.SavePicture(image, name, format, quality)) std::exit(1);
  std::printf("%s %dx%d\n", qUtf8Printable(name), image.width(), image.height());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace assets;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  kw::tools::Output out(QStringLiteral("make_assets"), QString::fromLocal8Bit(argv[1]));

  Save(out, Title().convertToFormat(QImage::Format_RGB32), QStringLiteral("title.jpg"), "JPEG", 92);
  // Cut the buttons from the picture as the windows will show it, JPEG artefacts and all.
  for (const TitleButton& button : TitleButtons(out.ReadPicture(QStringLiteral("title.jpg"))))
    Save(out, button.picture, button.file, "PNG");
  Save(out, Profile().convertToFormat(QImage::Format_RGB32), QStringLiteral("profile.png"), "PNG");
  Save(out, ButtonFace().convertToFormat(QImage::Format_RGB32), QStringLiteral("button_face.png"),
       "PNG");
  Save(out, Paper().convertToFormat(QImage::Format_RGB32), QStringLiteral("paper.png"), "PNG");
  Save(out, Huki().convertToFormat(QImage::Format_ARGB32), QStringLiteral("huki.ico"), "ICO");
  Save(out, Icon().convertToFormat(QImage::Format_ARGB32), QStringLiteral("icon.png"), "PNG");
  return 0;
}
