// What every part of the story art tool shares: the key colour, the seeded generator, failure
// reporting and saving a picture under img/.

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace story_art {

constexpr QRgb kKey = 0xFFFF0080;  // RGB(255, 0, 128)
constexpr double kPi = 3.14159265358979323846;

// A small generator of our own, so the pictures do not depend on the library's distributions.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_;
};

// The game folder given on the command line; files go to its img/ and snd/.
extern QString g_root;
// How many files could not be written or did not read back as intended.
extern int g_failures;

// Reports a problem and counts it; the run carries on and fails at the end.
void Fail(const QString& what);

// The file formats a picture is saved in. JPEG is lossy; BMP and GIF keep the key colour exactly.
enum class Kind { Jpeg, Bmp, Gif };

// Writes img/<name> and checks that it reads back as intended.
void Save(const QImage& picture, const QString& name, Kind kind);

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
void MakeSounds();

}  // namespace story_art
