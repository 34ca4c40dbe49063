/*
 * Compares the controls of the menu windows with tables of expected places, visibility, colours
 * and fonts. A test shows its window, gathers a Row for each control, measured from an origin
 * widget, and hands the rows to ExpectLayout. The first test instead holds CaptionInk and
 * CaptionFits against pixels grabbed from real controls, because the check of the settings
 * dialog's texts relies on both. Rectangles are mostly compared through Text, so a failure prints
 * them readably.
 */
#include "support/layout.h"
#include "menus/dialog_player.h"
#include "menus/face_button.h"
#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "menus/picture_button.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kw::test {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBrown(179, 139, 115);  // the paper's tone behind the settings' options
// The fields are family, pixel size and bold, in the order DefaultFont fills them.
const Font kCaption{kIpaPGothic, 16, true};

// The font a control has when the layout gives it none: the desktop's.
Font DefaultFont() {
  // QFontInfo tells which font is really in use, which can differ from the one asked for when that
  // is not installed.
  const QFontInfo info(QApplication::font());
  return {info.family(), info.pixelSize(), info.bold()};
}

class MenuLayout : public GameFixture {};

// The ink a control's caption leaves on the screen: where a grab of it differs from a grab of it
// without its caption.
QRect ShownInk(QWidget& control, const QString& caption) {
  // Labels, push buttons and radio buttons all have a "text" property, so one function serves them
  // all. Borders and the radio button's circle are in both grabs and cancel out. The control keeps
  // the caption afterwards.
  control.setProperty("text", QString());
  const QImage bare = control.grab().toImage();
  control.setProperty("text", caption);
  const QImage drawn = control.grab().toImage();
  // Starts null and grows to the box around every differing pixel, since uniting a null rectangle
  // with another gives the other. It stays null if the caption leaves no mark.
  QRect ink;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      // Differences below 32 of the 255 grey levels are taken as the faint edge of the smoothed
      // glyphs and left out.
      if (std::abs(qGray(drawn.pixel(x, y)) - qGray(bare.pixel(x, y))) >= 32)
        ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

TEST_F(MenuLayout, CaptionInkIsWhereTheControlDrawsIt) {
  QWidget sheet;
  QPalette black_on_white = sheet.palette();
  black_on_white.setColor(QPalette::Window, Qt::white);
  black_on_white.setColor(QPalette::WindowText, Qt::black);
  sheet.setPalette(black_on_white);
  sheet.setAutoFillBackground(true);
  sheet.resize(400, 200);
  // Set on the sheet, from which the controls inherit it, as they do the black on white that gives
  // the ink its full contrast.
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(16);
  sheet.setFont(font);

  auto* framed = new QLabel(&sheet);  // right-aligned inside a border, as a spinner's value
  framed->setGeometry(0, 0, 33, 17);
  framed->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  framed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* narrow = new QLabel(&sheet);  // too narrow and too low for its caption
  narrow->setGeometry(0, 20, 60, 12);
  auto* wrapped = new QLabel(&sheet);
  wrapped->setGeometry(0, 40, 100, 60);
  wrapped->setWordWrap(true);
  wrapped->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* option = new QRadioButton(&sheet);
  option->setGeometry(120, 0, 105, 17);
  auto* cramped = new QRadioButton(&sheet);
  cramped->setGeometry(120, 20, 40, 17);
  auto* button = new QPushButton(&sheet);
  button->setGeometry(120, 40, 60, 25);
  sheet.show();

  struct Case {
    QWidget* control;
    QString caption;
    bool fits;
  };
  // The two radio buttons carry the same caption: it fits in a width of 105 and not in one of 40.
  // The narrow label is 12 high for a 16-pixel font.
  const Case cases[] = {
      {framed, "10", true},
      {narrow, "Thank you", false},
      {wrapped, "メッセージはこのように表示されます", true},
      {option, "マニュアル", true},
      {cramped, "マニュアル", false},
      {button, "CLOSE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    // This has to come before CaptionInk, because it is what puts the case's caption into the
    // control.
    const QRect shown = ShownInk(*c.control, c.caption);
    const std::optional<Ink> ink = CaptionInk(*c.control);
    ASSERT_TRUE(ink);
    // The faintest fringe may differ by a pixel where the screen blends it over a gradient.
    const QRect seen = ink->ink & c.control->rect();
    // A caption that does not fit has ink outside its control, which a grab cannot show, so the
    // computed ink is cut to the control first. QMargins merely holds the four differences between
    // the edges; they can be negative, hence the absolute values. A left edge found at 5 where the
    // screen shows 6 gives -1 and still passes.
    const QMargins apart(seen.left() - shown.left(), seen.top() - shown.top(),
                         seen.right() - shown.right(), seen.bottom() - shown.bottom());
    EXPECT_TRUE(std::max({std::abs(apart.left()), std::abs(apart.top()), std::abs(apart.right()),
                          std::abs(apart.bottom())}) <= 1)
        << "found " << Text(seen) << ", the screen shows " << Text(shown);
    EXPECT_EQ(bool(CaptionFits(*c.control)), c.fits) << Text(ink->ink) << " in " << Text(ink->box);
  }
}

TEST_F(MenuLayout, TitleMenuButtonsArePairsOfPicturesOfTheirBoxesSize) {
  Form0 title(game);
  // Replaced by a function that does nothing, so a call to it cannot end the test run.
  title.EndProgram = [] {};
  title.show();
  const QWidget* area = title.client();
  EXPECT_EQ(Text(area->rect()), Text(QRect(0, 0, 300, 300)));

  struct Button {
    const char* name;
    const Form0::Button& pictures;
    QRect place;
    bool shown;  // index 0 with nothing stored; index 1 is hidden until pointed at
  };
  const Button buttons[] = {
      {"pic_new", title.pic_new, {119, 114, 63, 22}, kShown},
      {"pic_load", title.pic_load, {119, 141, 63, 24}, kHidden},
      {"pic_end", title.pic_end, {119, 177, 63, 24}, kShown},
      {"pic_info", title.pic_info, {228, 281, 67, 16}, kShown},
      {"pic_aboutnn", title.pic_aboutnn, {0, 280, 115, 16}, kHidden},
  };
  std::vector<Row> rows;
  for (const Button& b : buttons) {
    const std::string name = b.name;
    rows.push_back({name + "(0)", b.pictures[0], area, b.place, b.shown});
    rows.push_back({name + "(1)", b.pictures[1], area, b.place, kHidden});
  }
  // This must precede the loop below, which shows both pictures of each pair and so changes the
  // visibility the rows expect.
  ExpectLayout(rows);

  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    for (const PictureLabel* picture : b.pictures) {
      EXPECT_EQ(Text(picture->pixmap().rect()), Text(QRect(QPoint(0, 0), b.place.size())))
          << "a picture exactly the size of its box";
    }
    // The highlighted picture lies on top of the normal one.
    b.pictures[0]->show();
    b.pictures[1]->show();
    // childAt passes over hidden widgets and returns the topmost of the others, so it tells the
    // order of the two only while both are shown.
    EXPECT_EQ(area->childAt(b.place.center()), b.pictures[1]);
  }
}

TEST_F(MenuLayout, ProfileLinesStandInTheirColumnsOnTheGridAboveClose) {
  Form5 page;
  page.show();
  const QWidget* area = page.client();
  EXPECT_EQ(Text(area->rect()), Text(QRect(0, 0, 401, 501)));

  // The hero's and the baker's daughter's lines are short, beside their portraits; the rest of
  // the page is long lines across it.
  constexpr int kShortLines = 11;
  std::vector<Row> rows;
  int previous = 48 - 16;
  for (int i = 0; i < static_cast<int>(page.Label1.size()); ++i) {
    const QLabel* label = page.Label1[i];
    const int top = label->y();
    SCOPED_TRACE(i);
    EXPECT_EQ((top - 48) % 16, 0) << "top " << top << " off the 16-pixel grid from 48";
    EXPECT_GT(top, previous) << "lines run down the page in order";
    previous = top;
    // The expected place takes over the label's own top, so the row tests the column, the width
    // and the height; the top itself is held by the checks for grid and order above. Labels 0 to
    // 10 belong to the right-hand column, those from 11 on run across the page.
    const QRect column = i < kShortLines ? QRect(216, top, 168, 12) : QRect(16, top, 368, 12);
    rows.push_back({"Label1(" + std::to_string(i) + ")", label, area, column, kShown,
                    QColor(64, 64, 64), Back::Transparent()});
  }
  EXPECT_EQ(page.Label1.front()->y(), 48);
  // From 48 to 448 there are 26 places on the grid, (448 - 48) / 16 + 1, so with fewer labels than
  // that some places stay free.
  EXPECT_EQ(page.Label1.back()->y(), 448);
  rows.push_back({"Command1", page.Command1, area, {136, 470, 129, 25}, kShown, {}, {}, kCaption});
  ExpectLayout(rows);
  EXPECT_EQ(page.Command1->text(), "CLOSE");
}

TEST_F(MenuLayout, SettingsDialogControlsStandAsLaidOut) {
  Form2 dialog(game);
  dialog.show();
  const Form2& d = dialog;
  const QWidget* area = d.client();
  EXPECT_EQ(Text(area->rect()), Text(QRect(0, 0, 300, 300)));

  // The interval's colours are read from the desktop's palette instead of being fixed, so the
  // expectation follows the machine the test runs on.
  const QPalette desktop = QApplication::palette();
  // The options' captions: bold white on the paper's brown.
  const auto option = [](std::string element, const QWidget* control, const QWidget* origin,
                         QRect place) {
    Row row{std::move(element), control, origin, place, kShown};
    row.text = kWhite;
    row.back = Back::On(kBrown);
    row.font = kCaption;
    return row;
  };
  // element, control, origin, place, visible, text, background, font
  ExpectLayout({
      {"Label1", d.Label1, area, {8, 8, 92, 16}, kShown, kWhite, Back::Transparent(), kCaption},
      option("Option1(3)", d.Option1[3], area, {24, 32, 57, 17}),
      option("Option1(0)", d.Option1[0], area, {88, 32, 57, 17}),
      option("Option1(1)", d.Option1[1], area, {152, 32, 57, 17}),
      option("Option1(2)", d.Option1[2], area, {216, 32, 57, 17}),
      {"Label2", d.Label2, area, {8, 56, 77, 16}, kShown, kWhite, Back::Transparent(), kCaption},
      {"Frame2", d.Frame2, area, {24, 80, 257, 17}, kShown, {}, Back::On(kBrown), {}},
      option("Option2(0)", d.Option2[0], d.Frame2, {0, 0, 105, 17}),
      option("Option2(1)", d.Option2[1], d.Frame2, {128, 0, 65, 17}),
      {"lbl_Interval",
       d.lbl_Interval,
       d.Frame2,
       {200, 0, 33, 17},
       kShown,
       desktop.color(QPalette::Text),
       Back::On(desktop.color(QPalette::Base)),
       DefaultFont()},
      {"VScroll1", d.VScroll1, d.Frame2, {232, 0, 17, 17}, kShown},
      {"Label3", d.Label3, area, {8, 104, 60, 16}, kShown, kWhite, Back::Transparent(), kCaption},
      {"Frame1", d.Frame1, area, {32, 128, 241, 17}, kShown, {}, Back::On(kBrown), {}},
      option("Option3(0)", d.Option3[0], d.Frame1, {0, 0, 57, 17}),
      option("Option3(1)", d.Option3[1], d.Frame1, {128, 0, 57, 17}),
      {"Label4",
       d.Label4,
       area,
       {8, 152, 281, 105},
       kShown,
       kBlack,
       Back::On(kWhite),
       Font{kIpaPGothic, 13, false}},
      {"Command1", d.Command1, area, {8, 264, 281, 25}, kShown, {}, {}, kCaption},
  });

  // The frames' controls, as they stand on the dialog.
  struct OnDialog {
    const char* element;
    const QWidget* control;
    QPoint place;
  };
  // Each place is the frame's corner plus the control's place within the frame: lbl_Interval
  // stands at 200, 0 in Frame2, which stands at 24, 80, and so at 224, 80 on the dialog.
  const OnDialog on_dialog[] = {
      {"Option2(0)", d.Option2[0], {24, 80}},      {"Option2(1)", d.Option2[1], {152, 80}},
      {"lbl_Interval", d.lbl_Interval, {224, 80}}, {"VScroll1", d.VScroll1, {256, 80}},
      {"Option3(0)", d.Option3[0], {32, 128}},     {"Option3(1)", d.Option3[1], {160, 128}},
  };
  for (const OnDialog& c : on_dialog) {
    EXPECT_EQ(Text(LookOf(*c.control, *area).place), Text(QRect(c.place, c.control->size())))
        << c.element << " on the dialog";
  }

  EXPECT_EQ(d.Label4->frameWidth(), 1) << "the explanation area's single-line border";
  EXPECT_EQ(d.lbl_Interval->frameWidth(), 1) << "the interval's single-line border";
}

TEST_F(MenuLayout, EveryIntervalAndExplanationFitsItsBox) {
  Form2 dialog(game);
  dialog.show();
  for (int seconds = 1; seconds <= 10; ++seconds) {
    SCOPED_TRACE(seconds);
    dialog.VScroll1->setValue(seconds);
    // Stops here if the scroll bar did not reach the label, as the measurements below would then
    // be of another number.
    ASSERT_EQ(dialog.lbl_Interval->text(), QString::number(seconds));
    EXPECT_TRUE(CaptionFits(*dialog.lbl_Interval));
    const std::optional<Ink> ink = CaptionInk(*dialog.lbl_Interval);
    ASSERT_TRUE(ink);
    // Compares the free space on either side of the digits: less on the right than on the left.
    // This holds for the two digits of 10 as well as for a single one.
    EXPECT_LT(ink->box.right() - ink->ink.right(), ink->ink.left() - ink->box.left())
        << "the seconds stand at the right";
  }
  for (const QString* text : {&Form2::kSample, &Form2::kAtOnce, &Form2::kManual, &Form2::kAuto}) {
    SCOPED_TRACE(text->toStdString());
    // The texts are put into the label directly, so the check of their fit does not depend on
    // which options would bring them up.
    dialog.Label4->setText(*text);
    EXPECT_TRUE(CaptionFits(*dialog.Label4));
  }
}

TEST_F(MenuLayout, NameStripControlsStandAsLaidOut) {
  WriteChapterText(0, {"C", "8,1,A,x"});
  Form1 window(game);
  DialogPlayer player(clock);
  // The step is only queued here. It runs once the script's C line has opened the strip during
  // Advance, which is why the strip is looked up inside it. Its last click closes the strip and
  // lets the script go on.
  player.Then([&] {
    Form3* strip = window.findChild<Form3*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isVisible());
    // The strip's texts: black on white, in the plain font.
    const auto black_on_white = [strip](std::string element, const QWidget* control, QRect place) {
      Row row{std::move(element), control, strip, place, kShown};
      row.text = kBlack;
      row.back = Back::On(kWhite);
      row.font = Font{kIpaPGothic, 16, false};
      return row;
    };
    // element, control, origin, place, visible, text, background, font
    ExpectLayout({
        {"Form3", strip, strip, {0, 0, 419, 49}, kShown, {}, Back::On(kWhite), {}},
        black_on_white("Label4", strip->Label4, {0, 0, 193, 17}),
        black_on_white("Text1", strip->Text1, {208, 16, 145, 25}),
        {"Command2", strip->Command2, strip, {368, 16, 41, 25}, kShown, {}, {}, DefaultFont()},
        {"Picture1", strip->Picture1, strip, {56, 32, 17, 17}, kShown, {}, Back::On(kWhite), {}},
    });
    EXPECT_EQ(strip->Text1->text(), "ラファエル");
    Click(strip->Command2);
  });
  window.show();
  clock.Advance(200);
  // Without this the test would pass with none of the checks made if the strip never opened.
  EXPECT_TRUE(player.Done());
}

TEST_F(MenuLayout, ChapterSelectButtonsStandInAColumn) {
  Form4 select(game);
  select.show();
  const QWidget* area = select.client();
  EXPECT_EQ(Text(area->rect()), Text(QRect(0, 0, 300, 300)));
  const char* captions[] = {"Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Epilogue", "BACK"};
  const int tops[] = {88, 120, 152, 184, 216, 264};
  // The hidden chapter buttons get rows too, so their places are held even while nobody can see
  // them. The chapters stand 32 apart, and BACK follows 48 below the Epilogue.
  std::vector<Row> rows;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(select.Command1[i]->text(), captions[i]);
    // With nothing stored, BACK alone shows.
    rows.push_back({"Command1(" + std::to_string(i) + ")",
                    select.Command1[i],
                    area,
                    QRect(8, tops[i], 285, 25),
                    i == 5,
                    {},
                    {},
                    kCaption});
  }
  ExpectLayout(rows);
}

}  // namespace
}  // namespace kw::test
