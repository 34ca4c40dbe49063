#include "scenario/form1.h"
#include "support/game_fixture.h"
#include "support/layout.h"

#include <QLabel>

#include <memory>
#include <string>

namespace kw::test {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The end panel's captions are wider in the IPA font than their boxes: each box grows evenly
// about its middle, so it stays where the window puts it, and the white panel grows with them.
QRect Grown(QRect box, int dx, int dy) {
  return box.adjusted(-dx, -dy, dx, dy);
}

class Form1Layout : public GameFixture {
 protected:
  Form1Layout() { window.show(); }

  Form1 window{game};
};

TEST_F(Form1Layout, ElementsStandAsTheWindowIsLaidOut) {
  const Form1& w = window;
  EXPECT_EQ(Text(w.rect()), Text(QRect(0, 0, 605, 521))) << "client area";
  EXPECT_EQ(Text(w.main->contentsRect()), Text(QRect(2, 2, 600, 396))) << "stage drawing area";
  EXPECT_EQ(Text(w.main->Area()->geometry()), Text(QRect(2, 2, 600, 396))) << "stage drawing area";

  const QWidget* stage = w.main->Area();
  // element, control, origin, place, visible, text, background, font
  ExpectLayout({
      {"main", w.main, &w, {0, 0, 604, 400}, kShown, {}, Back::On(kBlack), {}},
      {"lbl_Chapter",
       w.lbl_Chapter,
       stage,
       {192, 168, 209, 33},
       kHidden,
       kWhite,
       Back::Transparent(),
       Font{kIpaPGothic, 24, true}},
      {"huki", w.huki, stage, {48, 364, 32, 32}, kHidden, {}, Back::Transparent(), {}},
      {"Label2", w.Label2, &w, {0, 400, 604, 121}, kShown, {}, Back::On(kWhite), {}},
      {"msg0",
       w.msg0,
       &w,
       {8, 408, 169, 25},
       kShown,
       kBlack,
       Back::On(kWhite),
       Font{kIpaPGothic, 19, true}},
      {"msg1",
       w.msg1,
       &w,
       {8, 432, 569, 81},
       kShown,
       QColor(64, 64, 64),
       Back::On(kWhite),
       Font{kIpaGothic, 16, false}},
      {"lbl_Next",
       w.lbl_Next,
       &w,
       {580, 500, 17, 16},
       kHidden,
       QColor(33, 94, 218),
       Back::Transparent(),
       Font{kIpaPGothic, 16, true}},
      {"pic_end",
       w.pic_end,
       &w,
       Grown({216, 432, 185, 57}, 12, 0),
       kHidden,
       {},
       Back::On(kWhite),
       {}},
      // Inside the panel, whose left edge moved 12 pixels to the left.
      {"Label3", w.Label3, w.pic_end, Grown({72, 0, 35, 21}, 1, 0).translated(12, 0), kShown,
       kBlack, Back::On(kWhite), Font{kIpaPGothic, 21, true}},
      {"Label1", w.Label1, w.pic_end, Grown({0, 32, 181, 16}, 12, 1).translated(12, 0), kShown,
       kBlack, Back::On(kWhite), Font{kIpaPGothic, 16, false}},
  });

  EXPECT_EQ(w.lbl_Chapter->text(), QString());
  EXPECT_EQ(w.msg0->text(), QString());
  EXPECT_EQ(w.lbl_Next->text(), "▼");
  EXPECT_EQ(w.Label3->text(), "Fin.");
  EXPECT_EQ(w.Label1->text(), "Thank you for your playing.");
  EXPECT_EQ(w.Label2->frameWidth(), 1) << "the message area's single border";
  EXPECT_EQ(w.huki->pixmap().size(), QSize(32, 32)) << "the balloon's tail";
}

TEST_F(Form1Layout, EveryChapterTitleFitsCentredOverTheStage) {
  for (const char* title :
       {"Chapter 0", "Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Epilogue"}) {
    SCOPED_TRACE(title);
    window.lbl_Chapter->setText(QString::fromLatin1(title));
    EXPECT_TRUE(CaptionFits(*window.lbl_Chapter));
    const std::optional<Ink> ink = CaptionInk(*window.lbl_Chapter);
    ASSERT_TRUE(ink);
    const int left = ink->ink.left() - ink->box.left();
    const int right = ink->box.right() - ink->ink.right();
    // Centred by the glyphs' advances, so a digit's own spacing may tip it by a few pixels; a
    // title set at one side would leave dozens.
    EXPECT_LE(std::abs(left - right), 6) << "room left " << left << ", right " << right;
  }
}

TEST_F(Form1Layout, WorkingSurfacesHaveTheirSizesAndBackColours) {
  struct Case {
    const char* name;
    const Surface* surface;
    QSize size;
    QRgb back;
  };
  std::vector<Case> cases = {
      {"main", &window.stage.main_image, {600, 400}, qRgb(0, 0, 0)},
      {"msg1", &window.message.msg1_image, {569, 81}, qRgb(255, 255, 255)},
      {"back", &window.stage.back, {600, 400}, qRgb(0, 0, 0)},
      {"work", &window.stage.work, {600, 400}, qRgb(0, 0, 0)},
      {"view", &window.stage.view, {600, 400}, qRgb(255, 255, 255)},
  };
  for (const auto& chara : window.stage.chara)
    cases.push_back({"chara", chara.get(), {200, 400}, qRgb(255, 255, 255)});
  EXPECT_EQ(window.stage.chara.size(), 23u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(c.surface->Image().rect()), Text(QRect(QPoint(0, 0), c.size)));
    EXPECT_EQ(Text(QColor::fromRgb(c.surface->BackColor())), Text(QColor::fromRgb(c.back)));
  }
}

// The window's surfaces are members of it and go before its controls: the picture boxes that
// show them let go of them first. A handler that holds memory of its own shows the fault to the
// address sanitizer.
using Form1Lifetime = GameFixture;

TEST_F(Form1Lifetime, ThePictureBoxesLetGoOfTheWindowsSurfacesBeforeTheyGo) {
  auto window = std::make_unique<Form1>(game);
  const std::string held(100, 'x');
  window->message.msg1_image.SetAreaRefreshHandler([held](const QRect&) {});
  window->stage.main_image.SetAreaRefreshHandler([held](const QRect&) {});
  window.reset();
}

}  // namespace
}  // namespace kw::test
