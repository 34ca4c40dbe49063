// What every part of the story art tool shares: the key colour, the seeded generator and saving
// a picture under img/.

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "tools/common/output.h"
#include "tools/common/random.h"

namespace story_art {

constexpr QRgb kKey = 0xFFFF0080;  // RGB(255, 0, 128)
constexpr double kPi = 3.14159265358979323846;

using kw::tools::Output;
using kw::tools::Random;

// The file formats a picture is saved in. JPEG is lossy; BMP and GIF keep the key colour exactly.
enum class Kind { Jpeg, Bmp, Gif };

// Writes img/<name> into the game folder and checks that it reads back as intended. A problem is
// counted in `out`; the run carries on and fails at the end.
void Save(Output& out, const QImage& picture, const QString& name, Kind kind);

// One frame, a global palette of up to 256 colours (the key colour first), LZW compressed.
QByteArray EncodeGif(const QImage& source);

// Turns a picture drawn with transparency into one on the key colour: pixels at least half
// covered become opaque, the rest the key colour, so no pink fringe remains around the shapes.
QImage OnKey(const QImage& drawn);

// A picture of the given size, fully transparent, to draw shapes on before OnKey.
QImage Transparent(int w, int h);

// Backgrounds, 600 × 400.
QImage TownSquare();      // back01
QImage Bakery();          // back02
QImage Library();         // back03
QImage Workshop();        // back04
QImage DuskStreet();      // back05
QImage NightHill();       // back06
QImage FestivalSquare();  // back07

// Event pictures, 600 × 400.
QImage StoppedClock();  // ibent01
QImage Petals();        // ibent02, on the key colour
QImage PocketWatch();   // ibent03, on the key colour
QImage Fireworks();     // ibent04

// Writes every file under snd/.
void MakeSounds(Output& out);

}  // namespace story_art
