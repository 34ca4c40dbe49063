// Draws the bundled story's pictures and synthesises its sound effects.
//
//   tool_make_story_art <game folder>
//
// writes <game folder>/img/* and <game folder>/snd/*. Everything is drawn with QPainter from
// shapes and gradients and made from a fixed seed, so a run gives the same files every time.
// Backgrounds and the full-stage event pictures are JPEG (one is BMP, one GIF); pictures with the
// key colour RGB(255, 0, 128) are BMP or GIF, both lossless, so the key colour survives exactly.

#include "characters.h"
#include "common.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <utility>

using namespace story_art;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  Output out(QStringLiteral("make_story_art"), QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.Path(QStringLiteral("img")));
  QDir().mkpath(out.Path(QStringLiteral("snd")));

  // Backgrounds.
  Save(out, TownSquare(), QStringLiteral("back01"), Kind::Jpeg);
  Save(out, Bakery(), QStringLiteral("back02"), Kind::Jpeg);
  Save(out, Library(), QStringLiteral("back03"), Kind::Bmp);
  Save(out, Workshop(), QStringLiteral("back04"), Kind::Jpeg);
  Save(out, DuskStreet(), QStringLiteral("back05"), Kind::Jpeg);
  Save(out, NightHill(), QStringLiteral("back06"), Kind::Jpeg);
  Save(out, FestivalSquare(), QStringLiteral("back07"), Kind::Gif);
  // Event pictures: 01 and 04 alone, 02 and 03 over the background.
  Save(out, StoppedClock(), QStringLiteral("ibent01"), Kind::Jpeg);
  Save(out, Petals(), QStringLiteral("ibent02"), Kind::Gif);
  Save(out, PocketWatch(), QStringLiteral("ibent03"), Kind::Bmp);
  Save(out, Fireworks(), QStringLiteral("ibent04"), Kind::Jpeg);

  // The companions.
  Look rico;  // the baker's daughter, in red
  rico.hair = QColor(196, 110, 60), rico.dress = QColor(214, 60, 64);
  rico.accent = QColor(250, 200, 80), rico.eyes = QColor(150, 80, 40);
  rico.style = Hair::Braid, rico.apron = true;
  Look serena;  // the librarian, in blue
  serena.hair = QColor(40, 44, 80), serena.dress = QColor(64, 100, 190);
  serena.accent = QColor(220, 230, 250), serena.eyes = QColor(60, 90, 170);
  serena.style = Hair::Long, serena.glasses = true, serena.book = true, serena.ribbon = true;
  Look johann;  // the old clockmaker, in green
  johann.hair = QColor(210, 210, 214), johann.dress = QColor(70, 130, 84);
  johann.accent = QColor(150, 110, 60), johann.eyes = QColor(90, 110, 70);
  johann.style = Hair::Bald, johann.beard = true, johann.vest = true;
  Look pino;  // the postman, in yellow
  pino.hair = QColor(120, 80, 50), pino.dress = QColor(236, 190, 60);
  pino.accent = QColor(70, 90, 160), pino.eyes = QColor(100, 70, 40);
  pino.style = Hair::Short, pino.cap = true, pino.bag = true;

  const std::pair<const char*, Face> rico_faces[] = {{"ed01", Face::Normal},
                                                     {"ed02", Face::Smile},
                                                     {"ed03", Face::Surprised},
                                                     {"ed04", Face::Sad}};
  for (auto& [name, face] : rico_faces)
    Save(out, Character(rico, face), QString::fromLatin1(name), Kind::Gif);
  const std::pair<const char*, Face> serena_faces[] = {
      {"oa00", Face::Normal}, {"oa01", Face::Smile}, {"oa02", Face::Blush}, {"oa03", Face::Sad}};
  for (auto& [name, face] : serena_faces)
    Save(out, Character(serena, face), QString::fromLatin1(name), Kind::Gif);
  const std::pair<const char*, Face> johann_faces[] = {
      {"ob00", Face::Normal}, {"ob01", Face::Laugh}, {"ob02", Face::Think}};
  for (auto& [name, face] : johann_faces)
    Save(out, Character(johann, face), QString::fromLatin1(name), Kind::Gif);
  Save(out, Cat(Face::Normal), QStringLiteral("oc00"), Kind::Gif);
  Save(out, Cat(Face::Sleepy), QStringLiteral("oc01"), Kind::Gif);
  Save(out, Character(pino, Face::Normal), QStringLiteral("od00"), Kind::Bmp);
  Save(out, Character(pino, Face::Laugh), QStringLiteral("od01"), Kind::Bmp);
  // Festival clothes for the last night.
  Look rico_festival = rico;
  rico_festival.apron = false, rico_festival.festival = true,
  rico_festival.dress = QColor(230, 80, 90);
  rico_festival.accent = QColor(255, 230, 120);
  Save(out, Character(rico_festival, Face::Laugh), QStringLiteral("oe01"), Kind::Bmp);
  Look serena_festival = serena;
  serena_festival.book = false, serena_festival.festival = true;
  serena_festival.dress = QColor(80, 120, 210), serena_festival.accent = QColor(250, 250, 255);
  Save(out, Character(serena_festival, Face::Smile), QStringLiteral("oe02"), Kind::Bmp);
  Look johann_festival = johann;
  johann_festival.festival = true, johann_festival.accent = QColor(200, 80, 70);
  Save(out, Character(johann_festival, Face::Laugh), QStringLiteral("rf00"), Kind::Gif);

  MakeSounds(out);
  return out.Failures() == 0 ? 0 : 1;
}
