#include "menus/form5.h"

#include "menus/assets.h"
#include "platform/gdi/fonts.h"

#include <QLabel>
#include <QPushButton>

namespace kw {

namespace {

// The page in rows of 16 pixels from the top 48: the hero (rows 0-4) and the baker's daughter
// (rows 6-11) in short lines beside their portraits, the heading of the townsfolk (row 13)
// between two empty lines, then the townsfolk and the festival in long lines, three to a block
// between the page's dividers on rows 5, 18 and 22.
constexpr std::array<int, 23> kRow = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12,
                                      13, 14, 15, 16, 17, 19, 20, 21, 23, 24, 25};
constexpr int kLastShortLine = 10;
constexpr int kHeadingLine = 12;

}  // namespace

Form5::Form5(QWidget* parent) : FramedWindow(QSize(401, 501), Qt::Tool, parent) {
  client()->SetPicture(AssetPicture(QStringLiteral("profile.png")));
  client()->SetBackColor(QColor(250, 242, 226));

  const QStringList text = ProfileText();
  // 9 points is 12 pixels, the height of a label. The font's line is 13 pixels, so each line is
  // drawn from its label's top: centred, the marks above kana such as プ would lose a pixel.
  const QFont font = GameFont(kPGothic, 9);
  for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
    auto* label = new QLabel(i < text.size() ? text[i] : QString(), client());
    const int top = 48 + 16 * kRow[i];
    if (i <= kLastShortLine)
      label->setGeometry(216, top, 168, 12);
    else
      label->setGeometry(16, top, 368, 12);
    label->setFont(font);
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, QColor(64, 64, 64));
    label->setPalette(grey);
    label->setAlignment((i == kHeadingLine ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    Label1[i] = label;
  }

  Command1 = new QPushButton(QStringLiteral("CLOSE"), client());
  Command1->setGeometry(136, 470, 129, 25);
  Command1->setFont(GameFont(kPGothic, 12, true));
  Command1->setAutoDefault(true);  // Enter on the focused button presses it, as Space does
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

Form5::~Form5() = default;

void Form5::Command1_Click() {
  close();
}

}  // namespace kw
