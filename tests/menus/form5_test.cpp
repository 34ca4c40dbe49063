/*
 * Checks the profile page's 23 labels for place, fit and colour without opening it, then opens it
 * modally and closes it with its button.
 */
#include "menus/form5.h"
#include "menus/menu_player.h"

#include <QLabel>
#include <QPushButton>

namespace kw::test {
namespace {

class Form5Test : public GameFixture {};

TEST_F(Form5Test, ProfileLinesStandOnTheirGridAndFitTheirLabels) {
  Form5 page;
  EXPECT_EQ(page.client()->size(), QSize(401, 501));
  int filled = 0;
  // One 16-pixel step above the first place at 48, so the first label passes the same check for
  // order as the rest.
  int previous_top = 32;
  for (int i = 0; i < 23; ++i) {
    SCOPED_TRACE(i);
    const QLabel* label = page.Label1[i];
    const QRect place = label->geometry();
    const bool empty = label->text().isEmpty();
    EXPECT_EQ(empty, i == 11 || i == 13);
    if (!empty) ++filled;
    EXPECT_EQ(place.height(), 12);
    EXPECT_EQ((place.top() - 48) % 16, 0);
    EXPECT_GT(place.top(), previous_top);
    EXPECT_LE(place.top(), 448);
    previous_top = place.top();
    // Both columns end at x 384: 216 + 168 and 16 + 368.
    EXPECT_TRUE(place == QRect(216, place.top(), 168, 12) ||
                place == QRect(16, place.top(), 368, 12));
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), place.width())
        << label->text().toStdString();
    // The font may be one pixel higher than the 12-pixel label.
    EXPECT_LE(metrics.height(), 13);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(64, 64, 64));
    EXPECT_FALSE(label->autoFillBackground());
  }
  EXPECT_EQ(filled, 21);
  EXPECT_EQ(page.Label1[0]->text().left(5), "ラファエル");
  EXPECT_EQ(page.Command1->text(), "CLOSE");
  EXPECT_EQ(page.Command1->geometry(), QRect(136, 470, 129, 25));
}

TEST_F(Form5Test, CloseUnloadsThePage) {
  Form5 page;
  clock.SetIdleHook([&] {
    // Nothing can be clicked until the modal page is up.
    if (!FindShown<Form5>()) return false;
    Click(page.Command1);
    return true;
  });
  clock.ShowModal(page);
  EXPECT_FALSE(page.isVisible());
}

}  // namespace
}  // namespace kw::test
