#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kw::test {

// The IPA fonts that the layout's Japanese font names resolve to.
inline const QString kIpaGothic = QStringLiteral("IPAGothic");
inline const QString kIpaPGothic = QStringLiteral("IPAPGothic");

// A control as the player sees it, read from the live widget.
struct Look {
  QRect place;                 // relative to the ancestor it was read against
  bool visible = false;        // shown whenever that ancestor is
  QColor text;                 // the colour its caption is drawn in
  bool fills = false;          // paints a background of its own
  std::optional<QColor> back;  // the plain colour behind it; none over a picture or a button face
  QString family;              // the font family actually used, after substitution
  int pixel_size = 0;
  bool bold = false;
};

// Reads `widget` relative to `origin`, the widget itself or one of its ancestors: a menu window's
// client(), the game window, or the container a control lies in.
Look LookOf(const QWidget& widget, const QWidget& origin);

// Where a caption's ink falls when drawn with the control's own font, alignment and wrapping into
// the rectangle the control draws it into, but without any clipping; and the box the ink must
// stay within to be seen whole. Both in the control's own coordinates.
struct Ink {
  QString caption;
  QRect box;
  QRect ink;  // the pixels it covers by an eighth or more; null when it leaves no such ink
};

// The ink of the control's caption: a label's text, a button's caption, a text box's text.
// Nothing when the control has no caption (an empty one, or a picture).
std::optional<Ink> CaptionInk(const QWidget& widget);

// Succeeds when the control has no caption or its caption's ink lies inside its box; otherwise
// says on which sides and by how many pixels the ink is cut.
::testing::AssertionResult CaptionFits(const QWidget& widget);

// One row of a window's layout table. Fields left unset are not checked.
struct Font {
  QString family;
  int pixels = 0;
  bool bold = false;
};

struct Back {
  // Paints nothing of its own: the stage or the picture beneath shows through.
  static Back Transparent() { return {true, {}}; }
  // Seen on this plain colour, its own or that of the container it lies on.
  static Back On(QColor colour) { return {false, colour}; }

  bool transparent = false;
  std::optional<QColor> colour;
};

inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;

struct Row {
  std::string element;
  const QWidget* widget = nullptr;
  const QWidget* origin = nullptr;  // what `place` is relative to
  QRect place;
  bool visible = false;
  std::optional<QColor> text = {};
  std::optional<Back> back = {};
  std::optional<Font> font = {};
};

// Checks every row against its live widget: place, size, visibility, colours and font, then the
// ink of the caption of every control that has one. A failure names the element and shows what
// it found beside what the row expects.
void ExpectLayout(const std::vector<Row>& rows);

// "(x, y) w x h", for messages.
std::string Text(const QRect& rect);
// "(r, g, b)", for messages.
std::string Text(const QColor& colour);

}  // namespace kw::test
