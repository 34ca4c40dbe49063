#include "support/layout.h"

#include "menus/framed_window.h"
#include "platform/widgets/widgets.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace kw::test {

namespace {

// The controls fill their style options in a protected member; reached through a pointer to it,
// which calls the control's own override.
template <typename Control>
struct Exposed : Control {
  using Control::initStyleOption;
};

template <typename Control, typename Option>
Option StyleOption(const Control& control) {
  Option option;
  void (Control::*init)(Option*) const = &Exposed<Control>::initStyleOption;
  (control.*init)(&option);
  return option;
}

PictureBox* AsPictureBox(const QWidget& widget) {
  return qobject_cast<PictureBox*>(const_cast<QWidget*>(&widget));
}

// What a widget paints behind whatever it holds.
enum class Paints { kNothing, kColour, kPicture };

struct Background {
  Paints paints = Paints::kNothing;
  QColor colour;
};

Background OwnBackground(const QWidget& widget) {
  if (PictureBox* box = AsPictureBox(widget))
    return {Paints::kColour, QColor::fromRgb(box->surface().BackColor())};
  if (qobject_cast<const ClientArea*>(&widget)) return {Paints::kPicture, {}};
  // A push button paints its face: a bevel, or a picture.
  if (qobject_cast<const QPushButton*>(&widget)) return {Paints::kPicture, {}};
  // A text box paints its field in its own background role; a window is always filled.
  if (qobject_cast<const QLineEdit*>(&widget) || widget.autoFillBackground() || widget.isWindow())
    return {Paints::kColour, widget.palette().color(widget.backgroundRole())};
  return {};
}

}  // namespace

std::string Text(const QRect& rect) {
  return QStringLiteral("(%1, %2) %3 x %4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height())
      .toStdString();
}

std::string Text(const QColor& colour) {
  return QStringLiteral("(%1, %2, %3)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .toStdString();
}

Look LookOf(const QWidget& widget, const QWidget& origin) {
  Look look;
  look.place = QRect(widget.mapTo(&origin, QPoint(0, 0)), widget.size());
  look.visible = &widget == &origin ? !widget.isHidden() : widget.isVisibleTo(&origin);

  QFont font = widget.font();
  look.text = widget.palette().color(widget.foregroundRole());
  if (PictureBox* box = AsPictureBox(widget)) {
    // A picture box draws text into its surface, with the surface's font and colour.
    font = box->surface().font;
    look.text = QColor::fromRgb(box->surface().fore_color);
  }
  const QFontInfo info(font);
  look.family = info.family();
  look.pixel_size = info.pixelSize();
  look.bold = info.bold();

  const Background own = OwnBackground(widget);
  look.fills = own.paints != Paints::kNothing;
  for (const QWidget* w = &widget; w; w = w->parentWidget()) {
    const Background b = w == &widget ? own : OwnBackground(*w);
    if (b.paints == Paints::kColour) look.back = b.colour;
    if (b.paints != Paints::kNothing) break;
  }
  return look;
}

namespace {

// How a control draws its caption: the text, the rectangle and flags it hands to drawText, and
// the box in which it must stay to be seen whole.
struct Drawing {
  QString text;
  QRect rect;
  int flags = 0;
  QRect box;
};

// A radio button's or check box's caption: in the `contents` beside its indicator, at the left
// and centred down.
template <typename Control>
std::optional<Drawing> BesideIndicator(const Control& control, QStyle::SubElement contents) {
  if (control.text().isEmpty()) return {};
  const auto option = StyleOption<Control, QStyleOptionButton>(control);
  const QRect rect = control.style()->subElementRect(contents, &option, &control);
  const int flags = QStyle::visualAlignment(control.layoutDirection(), Qt::AlignLeft) |
                    Qt::AlignVCenter | Qt::TextShowMnemonic;
  return Drawing{control.text(), rect, flags, rect};
}

std::optional<Drawing> DrawingOf(const QWidget& widget) {
  const QStyle* style = widget.style();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    // A label's plain text: inside its frame and margin, indented from the aligned edge by half
    // an "x" when it has a frame and no indent of its own.
    if (label->text().isEmpty()) return {};
    const int margin = label->margin();
    QRect rect = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const QRect box = rect;
    const int align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
      indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
      if (align & Qt::AlignLeft) rect.setLeft(rect.left() + indent);
      if (align & Qt::AlignRight) rect.setRight(rect.right() - indent);
      if (align & Qt::AlignTop) rect.setTop(rect.top() + indent);
      if (align & Qt::AlignBottom) rect.setBottom(rect.bottom() - indent);
    }
    int flags = align;
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    if (label->buddy()) flags |= Qt::TextShowMnemonic;
    return Drawing{label->text(), rect, flags, box};
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(&widget))
    return BesideIndicator(*radio, QStyle::SE_RadioButtonContents);
  if (const auto* check = qobject_cast<const QCheckBox*>(&widget))
    return BesideIndicator(*check, QStyle::SE_CheckBoxContents);
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    if (button->text().isEmpty()) return {};
    const auto option = StyleOption<QPushButton, QStyleOptionButton>(*button);
    const QRect rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return Drawing{button->text(), rect, Qt::AlignCenter | Qt::TextShowMnemonic, rect};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    // The text box's field, less its text margins and the two pixels it keeps on either side.
    if (edit->text().isEmpty()) return {};
    const auto option = StyleOption<QLineEdit, QStyleOptionFrame>(*edit);
    const QRect field = style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                            .marginsRemoved(edit->textMargins())
                            .adjusted(2, 1, -2, -1);
    const int flags = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
    return Drawing{edit->displayText(), field, flags, field};
  }
  return {};
}

}  // namespace

// The least coverage of a pixel that a player sees as ink: an eighth. The faint fringe that
// anti-aliasing leaves beside a stroke is nothing a player would miss.
constexpr int kSeenCoverage = 32;

std::optional<Ink> CaptionInk(const QWidget& widget) {
  const std::optional<Drawing> drawing = DrawingOf(widget);
  if (!drawing) return {};

  // The box in the middle of a transparent sheet with room all round for ink that runs over.
  const QRect box = drawing->box;
  const int room = std::max({box.width(), box.height(), 64});
  QImage sheet(box.size() + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
  sheet.setDotsPerMeterX(qRound(widget.logicalDpiX() * 100 / 2.54));
  sheet.setDotsPerMeterY(qRound(widget.logicalDpiY() * 100 / 2.54));
  sheet.fill(Qt::transparent);
  const QPoint offset = QPoint(room, room) - box.topLeft();
  {
    QPainter painter(&sheet);
    painter.translate(offset);
    painter.setFont(widget.font());
    painter.setPen(Qt::black);
    painter.drawText(drawing->rect, drawing->flags | Qt::TextDontClip, drawing->text);
  }

  int left = sheet.width(), top = sheet.height(), right = -1, bottom = -1;
  for (int y = 0; y < sheet.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
    for (int x = 0; x < sheet.width(); ++x) {
      if (qAlpha(line[x]) < kSeenCoverage) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Ink ink{drawing->text, box, {}};
  if (right >= 0) ink.ink = QRect(QPoint(left, top), QPoint(right, bottom)).translated(-offset);
  return ink;
}

::testing::AssertionResult CaptionFits(const QWidget& widget) {
  const std::optional<Ink> ink = CaptionInk(widget);
  if (!ink) return ::testing::AssertionSuccess();
  const std::string caption = "caption \"" + ink->caption.toStdString() + "\"";
  if (ink->ink.isNull()) return ::testing::AssertionFailure() << caption << " leaves no ink";
  if (ink->box.contains(ink->ink)) return ::testing::AssertionSuccess();
  auto result = ::testing::AssertionFailure();
  result << caption << ": ink " << Text(ink->ink) << " runs out of its box " << Text(ink->box)
         << ", cut";
  const QRect& in = ink->ink;
  const QRect& box = ink->box;
  if (in.left() < box.left()) result << " " << box.left() - in.left() << " px on the left";
  if (in.right() > box.right()) result << " " << in.right() - box.right() << " px on the right";
  if (in.top() < box.top()) result << " " << box.top() - in.top() << " px at the top";
  if (in.bottom() > box.bottom())
    result << " " << in.bottom() - box.bottom() << " px at the bottom";
  return result;
}

void ExpectLayout(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    ASSERT_NE(row.widget, nullptr) << row.element;
    ASSERT_NE(row.origin, nullptr) << row.element;
    const Look look = LookOf(*row.widget, *row.origin);
    EXPECT_EQ(Text(look.place), Text(row.place)) << row.element << ": place and size";
    EXPECT_EQ(look.visible, row.visible)
        << row.element << ": should be " << (row.visible ? "shown" : "hidden");
    if (row.text) {
      EXPECT_EQ(Text(look.text), Text(*row.text)) << row.element << ": text colour";
    }
    if (row.back) {
      if (row.back->transparent) {
        EXPECT_FALSE(look.fills) << row.element << ": paints a background of its own";
      }
      if (row.back->colour) {
        EXPECT_EQ(look.back ? Text(*look.back) : std::string("a picture"), Text(*row.back->colour))
            << row.element << ": background";
      }
    }
    if (row.font) {
      EXPECT_EQ(look.family.toStdString(), row.font->family.toStdString())
          << row.element << ": font";
      EXPECT_EQ(look.pixel_size, row.font->pixels) << row.element << ": font's pixel size";
      EXPECT_EQ(look.bold, row.font->bold) << row.element << ": bold";
    }
    EXPECT_TRUE(CaptionFits(*row.widget)) << row.element;
  }
}

}  // namespace kw::test
