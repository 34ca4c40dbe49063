// Paints the windows' own pictures: the title picture, the ten title buttons, the profile page's
// background, the button face, the settings dialog's paper, the balloon marker and the icon.
//
//   build/tool_make_assets assets
//
// Everything is drawn with QPainter from fixed random seeds, so a run on the same machine gives
// the same files. The buttons are cut out of the finished title picture (as decoded from its
// JPEG), so each lies seamlessly on the spot it covers.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

// The output folder. main sets it before the first Save and also uses it to read title.jpg back.
QString g_out;

// Writes one picture under g_out and prints its name and size. A failure ends the process with
// status 1, because a later step reads an earlier file back.
void Save(const QImage& image, const char* name, const char* format, int quality = -1) {
  const QString path = g_out + QLatin1Char('/') + QLatin1String(name);
  if (!image.save(path, format, quality)) {
    std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  std::printf("%s %dx%d\n", name, image.width(), image.height());
}

QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the fill is needed even when the canvas is to be
  // transparent.
  image.fill(fill);
  return image;
}

// The size is in pixels, not points, so it does not depend on the screen's resolution. Qt
// substitutes another font when the family is not installed, so the pictures depend on the
// machine's fonts.
QFont Font(const char* family, int pixels, bool bold) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Outlined text, centred on `centre`.
void OutlinedText(QPainter& p, const QString& text, const QFont& font, QPointF centre, QColor fill,
                  QColor outline, qreal outline_width) {
  QPainterPath path;
  // The text is first laid out at the origin and then moved by the centre of its own outline. That
  // centres the visible glyphs, not the font's line height.
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  // The stroke straddles the outline, and the fill painted afterwards hides its inner half. A
  // width of 5 therefore shows as about 2.5 pixels around each letter; with the order reversed the
  // stroke would eat into the glyphs.
  p.setPen(QPen(outline, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

// Fine grain over a texture: each pixel lightened or darkened a little, with faint fibres.
void Grain(QImage& image, quint32 seed, int strength, int fibres) {
  // One generator serves the pixels first, row by row, and then the fibres. A change of image size
  // therefore moves every fibre as well, even with the same seed.
  QRandomGenerator rng(seed);
  for (int y = 0; y < image.height(); ++y) {
    // Reading the row as QRgb needs a 32-bit format. The arithmetic also expects opaque pixels, as
    // the callers here supply: in a premultiplied format a colour value must not exceed its alpha.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Strength 4 draws 0 to 8 and shifts it to -4 to 4. The same step goes to red, green and
      // blue, so brightness varies and the tint hardly does.
      const int d = rng.bounded(2 * strength + 1) - strength;
      const QRgb c = line[x];
      line[x] = qRgba(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                      qBound(0, qBlue(c) + d, 255), qAlpha(c));
    }
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < fibres; ++i) {
    const qreal x = rng.bounded(image.width());
    const qreal y = rng.bounded(image.height());
    const qreal len = 6 + rng.bounded(18);
    // The slope runs from -0.125 to 0.1225, so a fibre of the greatest length, 23, climbs or falls
    // less than 3 pixels and stays nearly level.
    const qreal slope = (rng.bounded(100) - 50) / 400.0;
    const bool light = rng.bounded(2) == 0;
    p.setPen(QPen(light ? QColor(255, 255, 255, 28) : QColor(60, 30, 10, 24), 1));
    p.drawLine(QPointF(x, y), QPointF(x + len, y + len * slope));
  }
}

// Five flattened ellipses overlap, and as the white is translucent the middle comes out denser
// than the rim. Offsets and radii both grow with the scale: at (196, 30) and scale 0.5 the part
// {46, 9, 11} is centred on (219, 34.5) with radii 5.5 and 3.85.
void Cloud(QPainter& p, qreal x, qreal y, qreal scale) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  const qreal parts[][3] = {{0, 6, 14}, {14, 0, 18}, {32, 4, 15}, {46, 9, 11}, {20, 10, 16}};
  for (const auto& c : parts)
    p.drawEllipse(QPointF(x + c[0] * scale, y + c[1] * scale), c[2] * scale, c[2] * scale * 0.7);
}

// Here x is the left wall and ground the y of the base; y grows downwards, so heights are
// subtracted. For x 4, ground 292, width 30 and height 40, the wall spans y 252 to 292 and the
// roof peaks at (19, 235.5), with eaves 3 pixels out on either side.
void House(QPainter& p, qreal x, qreal ground, qreal w, qreal h, QColor wall, QColor roof) {
  p.setPen(QPen(QColor(90, 70, 80, 120), 1));
  p.setBrush(wall);
  p.drawRect(QRectF(x, ground - h, w, h));
  QPolygonF top;
  top << QPointF(x - 3, ground - h) << QPointF(x + w / 2, ground - h - w * 0.55)
      << QPointF(x + w + 3, ground - h);
  p.setBrush(roof);
  p.drawPolygon(top);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 226, 140));
  // Windows are laid every 10 pixels across and 12 down for as long as a whole one fits inside the
  // margins. A wall 30 by 40 gets two columns and three rows; a very small wall simply gets none.
  for (qreal wy = ground - h + 6; wy + 7 < ground - 2; wy += 12)
    for (qreal wx = x + 4; wx + 5 < x + w - 2; wx += 10) p.drawRect(QRectF(wx, wy, 5, 6));
}

// Drawn from fixed sizes: a shaft 26 by 92 with a spire 30 higher, whose eaves stick out 4 pixels.
// The long hand points straight up and the short one right and slightly down, so the clock shows a
// little past three.
void ClockTower(QPainter& p, qreal x, qreal ground) {
  p.setPen(QPen(QColor(90, 70, 80, 140), 1));
  p.setBrush(QColor(236, 222, 200));
  p.drawRect(QRectF(x, ground - 92, 26, 92));
  QPolygonF spire;
  spire << QPointF(x - 4, ground - 92) << QPointF(x + 13, ground - 122)
        << QPointF(x + 30, ground - 92);
  p.setBrush(QColor(98, 150, 120));
  p.drawPolygon(spire);
  p.setBrush(QColor(255, 250, 235));
  p.drawEllipse(QPointF(x + 13, ground - 74), 8, 8);
  p.setPen(QPen(QColor(80, 60, 60), 1.4));
  p.drawLine(QPointF(x + 13, ground - 74), QPointF(x + 13, ground - 80));
  p.drawLine(QPointF(x + 13, ground - 74), QPointF(x + 17, ground - 73));
}

// A painter's palette with four dabs of paint: the red, blue, green and yellow of the town.
void Palette(QPainter& p, QRectF box) {
  // All coordinates below belong to a 64-unit square, and only the box's width sets the scale.
  // With the box at (134, 80) and 32 wide the scale is 0.5, so the dab at (22, 20) lands on (145,
  // 90). Translating before scaling keeps the box's corner in the caller's units.
  const qreal s = box.width() / 64.0;
  p.save();
  p.translate(box.topLeft());
  p.scale(s, s);
  QPainterPath board;
  board.addEllipse(QRectF(3, 9, 58, 46));
  QPainterPath hole;
  hole.addEllipse(QRectF(12, 34, 11, 9));
  QPainterPath notch;
  notch.addEllipse(QRectF(-6, 40, 20, 18));
  // Hole and notch are cut out of the path rather than painted over, so whatever lies behind the
  // palette shows through them.
  board = board.subtracted(hole).subtracted(notch);
  p.setPen(QPen(QColor(120, 78, 44), 2));
  QLinearGradient wood(0, 9, 0, 55);
  wood.setColorAt(0, QColor(232, 190, 130));
  wood.setColorAt(1, QColor(196, 146, 92));
  p.setBrush(wood);
  p.drawPath(board);
  p.setPen(Qt::NoPen);
  const QColor dabs[] = {{222, 64, 72}, {66, 120, 210}, {76, 168, 96}, {246, 196, 60}};
  const QPointF at[] = {{22, 20}, {36, 17}, {49, 24}, {46, 39}};
  // Colours and positions are matched by index, so the two arrays must stay the same length as
  // this loop's bound.
  for (int i = 0; i < 4; ++i) {
    p.setBrush(dabs[i]);
    p.drawEllipse(at[i], 6, 5);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(at[i] + QPointF(-2, -2), 2, 1.5);
  }
  // Gives the caller back its own transform, pen and brush; without it later drawing would be
  // shifted and scaled.
  p.restore();
}

// Painted from back to front: sky, sun, clouds, hills, town, ground strip, lettering and palette.
// Moving a step changes what covers what.
QImage Title() {
  QImage image = Canvas(300, 300, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient ends at y 240; below that its last colour simply continues.
  QLinearGradient sky(0, 0, 0, 240);
  sky.setColorAt(0.0, QColor(128, 182, 232));
  sky.setColorAt(0.55, QColor(190, 216, 240));
  sky.setColorAt(1.0, QColor(252, 222, 204));
  p.fillRect(image.rect(), sky);
  QRadialGradient sun(QPointF(236, 196), 90);
  sun.setColorAt(0, QColor(255, 244, 210, 200));
  // The outer stop has the same colour with no opacity, so filling the whole picture leaves
  // everything beyond radius 90 unchanged.
  sun.setColorAt(1, QColor(255, 244, 210, 0));
  p.fillRect(image.rect(), sun);
  Cloud(p, 18, 108, 0.9);
  Cloud(p, 212, 124, 0.8);
  Cloud(p, 60, 190, 0.6);
  Cloud(p, 196, 30, 0.5);

  QPainterPath hills;
  hills.moveTo(0, 236);
  hills.cubicTo(70, 206, 140, 230, 190, 218);
  hills.cubicTo(240, 206, 280, 214, 300, 222);
  // Runs down to the bottom corners to close the area beneath the ridge.
  hills.lineTo(300, 300);
  hills.lineTo(0, 300);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(164, 204, 150));
  p.drawPath(hills);

  const qreal ground = 292;
  // The houses peak below the END button's lower edge at y 201, the highest at about y 223. The
  // tower's tip reaches y 170, which is why only the tower has to keep clear of the buttons
  // sideways.
  House(p, 4, ground, 30, 40, QColor(250, 226, 214), QColor(214, 96, 92));
  House(p, 40, ground, 24, 52, QColor(236, 236, 246), QColor(92, 124, 196));
  House(p, 70, ground, 34, 34, QColor(252, 240, 212), QColor(204, 150, 72));
  House(p, 110, ground, 26, 46, QColor(244, 228, 236), QColor(170, 98, 140));
  House(p, 142, ground, 34, 36, QColor(238, 246, 232), QColor(96, 160, 112));
  // The tower stands clear of the column of buttons, which ends at x 182.
  ClockTower(p, 190, ground);
  House(p, 224, ground, 24, 56, QColor(250, 232, 214), QColor(214, 96, 92));
  House(p, 254, ground, 44, 30, QColor(236, 236, 246), QColor(92, 124, 196));
  // Painted after the buildings, so it covers the lower half of their outlines along the ground.
  p.fillRect(QRectF(0, ground, 300, 8), QColor(196, 170, 140));

  OutlinedText(p, QStringLiteral("ミルトワ パレッタ"), Font("IPAPGothic", 34, true),
               QPointF(150, 62), QColor(255, 252, 244), QColor(176, 86, 102), 5);
  // The opacity applies to everything drawn from here on, so the palette has to come last.
  p.setOpacity(0.9);
  Palette(p, QRectF(134, 80, 32, 32));
  return image;
}

// One title button: a pill of light cream behind the caption, brighter and edged when highlighted.
QImage Button(const QImage& title, QRect place, const char* caption, bool highlighted) {
  // The rectangle is in title pixels, so the title must have its full 300 by 300 size. The copy is
  // a separate image, and drawing on it leaves the title untouched for the next button.
  QImage image = title.copy(place).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel border on whole pixels and keeps it inside the image. A
  // 63 by 22 button gets a pill 62 by 21 with radius 10.5, so its ends are half circles.
  const QRectF pill = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = pill.height() / 2;
  if (highlighted) {
    p.setPen(QPen(QColor(214, 92, 108), 1));
    // This cream is opaque and hides the picture inside the pill; the normal state's alpha of 150
    // lets about 41 percent of it through. Outside the rounded ends the picture stays visible in
    // both states.
    p.setBrush(QColor(255, 244, 214));
  } else {
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(QColor(255, 250, 240, 150));
  }
  p.drawRoundedRect(pill, radius, radius);
  const QString text = QLatin1String(caption);
  // One size for every caption, so the three big buttons read as a set.
  QFont font = Font("DejaVu Sans Condensed", 10, true);
  font.setStretch(QFont::SemiCondensed);
  p.setFont(font);
  p.setPen(highlighted ? QColor(200, 56, 80) : QColor(110, 70, 52));
  p.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

// Saves each of the five buttons twice, with the state as the suffix: btn_new0.png is the normal
// one and btn_new1.png the highlighted one. A button moved in this table also moves the piece cut
// from the title, so the two stay matched.
void Buttons(const QImage& title) {
  struct ButtonArt {
    const char* name;
    QRect place;
    const char* caption;
  };
  const ButtonArt buttons[] = {
      {"btn_new", {119, 114, 63, 22}, "NEW GAME"},   {"btn_load", {119, 141, 63, 24}, "CONTINUE"},
      {"btn_end", {119, 177, 63, 24}, "END"},        {"btn_info", {228, 281, 67, 16}, "VERSION"},
      {"btn_aboutnn", {0, 280, 115, 16}, "PROFILE"},
  };
  for (const ButtonArt& s : buttons) {
    for (int state = 0; state < 2; ++state) {
      const QByteArray file = QByteArray(s.name) + QByteArray::number(state) + ".png";
      Save(Button(title, s.place, s.caption, state == 1), file.constData(), "PNG");
    }
  }
}

// A head in a round frame of radius 38, with every measure taken from the centre. Clothes, scarf,
// face, hair and eyes are laid over one another in that order.
void Portrait(QPainter& p, QPointF centre, QColor hair, QColor clothes, bool scarf) {
  p.save();
  QPainterPath frame;
  frame.addEllipse(centre, 38, 38);
  p.setPen(QPen(QColor(150, 110, 80), 2));
  QLinearGradient back(centre.x(), centre.y() - 38, centre.x(), centre.y() + 38);
  back.setColorAt(0, QColor(200, 224, 244));
  back.setColorAt(1, QColor(250, 232, 214));
  p.setBrush(back);
  p.drawPath(frame);
  // The clip is set only after the frame is drawn, or it would cut off the outer half of the
  // 2-pixel ring. It is needed for the clothes, which reach 64 below the centre while the circle
  // ends at 38.
  p.setClipPath(frame);
  p.setPen(Qt::NoPen);
  p.setBrush(clothes);
  p.drawEllipse(QPointF(centre.x(), centre.y() + 40), 30, 24);
  if (scarf) {
    p.setBrush(QColor(214, 52, 60));
    p.drawRoundedRect(QRectF(centre.x() - 14, centre.y() + 12, 28, 8), 4, 4);
  }
  p.setBrush(QColor(252, 224, 200));
  p.drawEllipse(QPointF(centre.x(), centre.y() - 2), 15, 17);
  p.setBrush(hair);
  QPainterPath fringe;
  // One closed shape: the first curve goes over the crown, the second comes back beneath it. At
  // the middle it covers from 20 to 9.5 above the centre, which hides the top of the face and
  // leaves the eyes free.
  fringe.moveTo(centre.x() - 17, centre.y() - 2);
  fringe.cubicTo(centre.x() - 18, centre.y() - 26, centre.x() + 18, centre.y() - 26,
                 centre.x() + 17, centre.y() - 2);
  fringe.cubicTo(centre.x() + 8, centre.y() - 12, centre.x() - 8, centre.y() - 12, centre.x() - 17,
                 centre.y() - 2);
  p.drawPath(fringe);
  p.setBrush(QColor(70, 50, 50));
  p.drawEllipse(QPointF(centre.x() - 6, centre.y() + 1), 1.8, 2.4);
  p.drawEllipse(QPointF(centre.x() + 6, centre.y() + 1), 1.8, 2.4);
  // Also lifts the clip, without which the next portrait would be confined to this circle.
  p.restore();
}

QImage Profile() {
  QImage image = Canvas(400, 500, QColor(250, 242, 226));
  // The grain goes on before the painter is opened, both because Grain opens its own on the same
  // image and so that the frame and lettering stay free of specks.
  Grain(image, 401, 4, 160);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(170, 128, 96), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(5, 5, 390, 490), 8, 8);
  p.setPen(QPen(QColor(170, 128, 96, 120), 1));
  // A 1-pixel line is sharp when centred on a half coordinate: 9.5 fills the pixel from 9 to 10.
  // The 2-pixel frame above uses whole coordinates for the same reason.
  p.drawRoundedRect(QRectF(9.5, 9.5, 381, 481), 6, 6);

  OutlinedText(p, QStringLiteral("PROFILE"), Font("DejaVu Serif", 20, true), QPointF(200, 27),
               QColor(150, 96, 70), QColor(255, 250, 240), 3);
  Palette(p, QRectF(290, 14, 32, 32));

  // The two portraits beside the short lines of the hero (grid rows 0-4) and of the baker's
  // daughter (rows 6-11); the long lines below are split by rows 18 and 22.
  Portrait(p, QPointF(108, 86), QColor(150, 100, 60), QColor(80, 96, 120), false);
  Portrait(p, QPointF(108, 190), QColor(190, 96, 52), QColor(232, 110, 100), true);
  p.setPen(QPen(QColor(170, 128, 96, 140), 1, Qt::DashLine));
  // The first rule, at 132.5, runs between the portraits, which end at y 124 and begin again at y
  // 152.
  for (const qreal y : {132.5, 341.5, 405.5}) p.drawLine(QPointF(24, y), QPointF(376, y));
  p.setPen(QPen(QColor(170, 128, 96), 1));
  // These two short rules mirror each other about x 200 and leave x 120 to 280 free between them.
  p.drawLine(QPointF(40, 261.5), QPointF(120, 261.5));
  p.drawLine(QPointF(280, 261.5), QPointF(360, 261.5));
  return image;
}

QImage ButtonFace() {
  QImage image = Canvas(285, 40, QColor(179, 139, 115));
  QPainter shade(&image);
  QLinearGradient g(0, 0, 0, 40);
  // Lightens the top edge, fades to nothing halfway down and darkens the bottom, which makes the
  // face look raised.
  g.setColorAt(0, QColor(255, 255, 255, 40));
  g.setColorAt(0.5, QColor(255, 255, 255, 0));
  g.setColorAt(1, QColor(0, 0, 0, 30));
  shade.fillRect(image.rect(), g);
  // The painter must be closed here, since Grain opens its own and an image can have only one
  // active at a time.
  shade.end();
  Grain(image, 285, 6, 90);
  return image;
}

// The settings dialog's paper. Its tone is the brown of the dialog's option buttons and frames, so
// they sit on it without a seam; the grain stays faint under their white captions.
QImage Paper() {
  // The same brown as in ButtonFace; change both together or the two surfaces no longer match.
  QImage image = Canvas(300, 300, QColor(179, 139, 115));
  Grain(image, 300, 5, 420);
  return image;
}

// The tail of a speech balloon: its base lies along the bottom edge, its tip points up.
QImage Huki() {
  QImage image = Canvas(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath wedge;
  // Two curves meet at the tip (16, 2) from a base running from x 4 to 28. The base sits exactly
  // on the lower edge, so no gap appears where the tail meets what lies below.
  wedge.moveTo(4, 32);
  wedge.cubicTo(12, 24, 15, 12, 16, 2);
  wedge.cubicTo(17, 12, 21, 24, 28, 32);
  wedge.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(wedge);
  return image;
}

QImage Icon() {
  QImage image = Canvas(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 220, 246));
  p.drawRoundedRect(QRectF(1, 1, 62, 62), 14, 14);
  // At 60 wide the palette is scaled by 0.9375, so its board spans about x 4.8 to 59.2 and stays
  // within the tile.
  Palette(p, QRectF(2, 4, 60, 60));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede the QGuiApplication, which picks its platform when constructed. The offscreen
  // one lets the tool run without a display, and a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Checked after the application is built, because Qt removes the options it recognises from argc
  // and argv. What remains should be just the folder.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  g_out = QString::fromLocal8Bit(argv[1]);

  // JPEG has no alpha channel, so the opaque title is flattened first. It must be saved before
  // anything else can be cut from it.
  Save(Title().convertToFormat(QImage::Format_RGB32), "title.jpg", "JPEG", 92);
  // Cut the buttons from the picture as the windows will show it, JPEG artefacts and all.
  const QImage shown(g_out + QStringLiteral("/title.jpg"));
  Buttons(shown);
  Save(Profile().convertToFormat(QImage::Format_RGB32), "profile.png", "PNG");
  Save(ButtonFace().convertToFormat(QImage::Format_RGB32), "button_face.png", "PNG");
  Save(Paper().convertToFormat(QImage::Format_RGB32), "paper.png", "PNG");
  // The tail and the icon keep their alpha, as they have transparent surroundings; the pictures
  // above are opaque and are stored without it.
  Save(Huki().convertToFormat(QImage::Format_ARGB32), "huki.ico", "ICO");
  Save(Icon().convertToFormat(QImage::Format_ARGB32), "icon.png", "PNG");
  return 0;
}
