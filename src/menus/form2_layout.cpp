#include "menus/assets.h"
#include "menus/face_button.h"
#include "menus/form2.h"
#include "platform/gdi/fonts.h"
#include "window_look.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace kw {

namespace {

// A caption in white straight on the paper. The label sizes itself to its caption: it keeps the
// size it was laid out with unless its font needs more.
QLabel* MakeHeading(QWidget* parent, QRect place, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setFont(GameFont(kPGothic, 12, true));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // What the caption's ink needs, drawn from the top-left with its baseline at the ascent.
  const QFontMetrics metrics(label->font());
  const QRect ink = metrics.tightBoundingRect(caption).translated(0, metrics.ascent());
  const QSize needed(std::max(ink.right() + 1, metrics.horizontalAdvance(caption)),
                     ink.bottom() + 1);
  label->setGeometry(QRect(place.topLeft(), place.size().expandedTo(needed)));
  return label;
}

QRadioButton* MakeOption(QWidget* parent, QRect place, const QString& caption) {
  auto* option = new QRadioButton(caption, parent);
  option->setGeometry(place);
  option->setFont(GameFont(kPGothic, 12, true));
  // A button fills its background from the Button role, and draws its caption in ButtonText.
  QPalette palette = option->palette();
  for (auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, kDialogBrown);
  for (auto role : {QPalette::WindowText, QPalette::ButtonText}) palette.setColor(role, Qt::white);
  option->setPalette(palette);
  option->setAutoFillBackground(true);
  return option;
}

// A container without border or caption: it only groups its option buttons.
QWidget* MakeFrame(QWidget* parent, QRect place) {
  auto* frame = new QWidget(parent);
  frame->setGeometry(place);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, kDialogBrown);
  frame->setPalette(palette);
  frame->setAutoFillBackground(true);
  return frame;
}

// A label inside a thin sunken border.
QLabel* MakeBox(QWidget* parent, QRect place) {
  auto* label = new QLabel(parent);
  label->setGeometry(place);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);
  return label;
}

}  // namespace

void Form2::BuildLayout() {
  QWidget* area = client();

  Label1 = MakeHeading(area, {8, 8, 92, 16}, QStringLiteral("表示スピード"));
  Label2 = MakeHeading(area, {8, 56, 77, 16}, QStringLiteral("表示モード"));
  // Left to right the buttons go from fastest to slowest; their indices are the speed values.
  Option1[0] = MakeOption(area, {88, 32, 57, 17}, QStringLiteral("速い"));
  Option1[1] = MakeOption(area, {152, 32, 57, 17}, QStringLiteral("普通"));
  Option1[2] = MakeOption(area, {216, 32, 57, 17}, QStringLiteral("遅い"));
  Label3 = MakeHeading(area, {8, 104, 60, 16}, QStringLiteral("サウンド"));

  Command1 = new FaceButton(QStringLiteral("OK"), AssetPicture(QStringLiteral("button_face.png")),
                            kDialogBrown, area);
  Command1->setGeometry(8, 264, 281, 25);
  Command1->setFont(GameFont(kPGothic, 12, true));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  Frame1 = MakeFrame(area, {32, 128, 241, 17});
  Option3[0] = MakeOption(Frame1, {0, 0, 57, 17}, QStringLiteral("ON"));
  Option3[1] = MakeOption(Frame1, {128, 0, 57, 17}, QStringLiteral("OFF"));

  Frame2 = MakeFrame(area, {24, 80, 257, 17});
  Option2[0] = MakeOption(Frame2, {0, 0, 105, 17}, QStringLiteral("マニュアル"));
  Option2[1] = MakeOption(Frame2, {128, 0, 65, 17}, QStringLiteral("オート"));

  // A spinner: the upper arrow lowers the value, the lower arrow raises it, as Qt's vertical
  // scroll bar does; a 17-pixel bar shows just the two arrows.
  VScroll1 = new QScrollBar(Qt::Vertical, Frame2);
  VScroll1->setGeometry(232, 0, 17, 17);
  VScroll1->setRange(1, 10);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(1);
  VScroll1->setFocusPolicy(Qt::StrongFocus);
  VScroll1->setAccessibleName(QStringLiteral("オートの間隔（秒）"));
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

  lbl_Interval = MakeBox(Frame2, {200, 0, 33, 17});
  lbl_Interval->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette system = lbl_Interval->palette();
  system.setColor(QPalette::Window, system.color(QPalette::Base));
  system.setColor(QPalette::WindowText, system.color(QPalette::Text));
  lbl_Interval->setPalette(system);

  Option1[3] = MakeOption(area, {24, 32, 57, 17}, QStringLiteral("最速"));

  Label4 = MakeBox(area, {8, 152, 281, 105});
  Label4->setFont(GameFont(kPGothic, 9.75));
  Label4->setWordWrap(true);
  Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label4->setTextFormat(Qt::PlainText);
  QPalette paper = Label4->palette();
  paper.setColor(QPalette::Window, Qt::white);
  paper.setColor(QPalette::WindowText, Qt::black);
  Label4->setPalette(paper);

  // The explanations follow the pointer; Qt reports movements without a button held only to
  // widgets that track the mouse.
  for (QRadioButton* option : Option1) option->setMouseTracking(true);
  for (QRadioButton* option : Option2) option->setMouseTracking(true);

  // Qt would make every option button under the dialog one group, those in the frames
  // included; each set is a group of its own.
  for (const std::vector<QRadioButton*>& set : Groups()) {
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : set) {
      group->addButton(option);
      option->installEventFilter(this);  // the arrow keys
    }
  }

  // The state the dialog is built with, before the load replaces it from the settings.
  Option1[1]->setChecked(true);
  Option2[0]->setChecked(true);
  Option3[0]->setChecked(true);
  VScroll1->setValue(3);
  lbl_Interval->setText(QStringLiteral("3"));

  SetTabOrder();
}

void Form2::SetTabOrder() {
  const std::vector<QWidget*> order = TabOrder();
  for (size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  for (QLabel* label : {Label1, Label2, Label3, Label4, lbl_Interval})
    label->setFocusPolicy(Qt::NoFocus);
  Frame1->setFocusPolicy(Qt::NoFocus);
  Frame2->setFocusPolicy(Qt::NoFocus);
}

}  // namespace kw
