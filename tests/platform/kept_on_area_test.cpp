#include "platform/widgets/widgets.h"

#include <QRect>

#include <gtest/gtest.h>

namespace kw {
namespace {

// A frame moved onto the screen's free area: the least move that makes it whole there, and one
// larger than the area keeps its top-left corner, where the title bar is, on it.
TEST(KeptOnArea, MovesAFrameTheLeastThatPutsItOnTheArea) {
  const QRect area(0, 30, 800, 570);  // a panel above
  const struct {
    const char* name;
    QRect frame;
    QPoint kept;
  } cases[] = {
      {"inside", {100, 100, 300, 200}, {100, 100}},
      {"past the right and bottom", {700, 500, 300, 200}, {500, 400}},
      {"above and left of it", {-50, 0, 300, 200}, {0, 30}},
      {"wider and taller than the area", {-100, -100, 1000, 700}, {0, 30}},
      {"wider, placed past the right", {200, 100, 1000, 200}, {0, 100}},
  };
  for (const auto& c : cases) {
    const QRect kept = KeptOnArea(c.frame, area);
    EXPECT_EQ(kept.topLeft(), c.kept) << c.name;
    EXPECT_EQ(kept.size(), c.frame.size()) << c.name;
  }
}

}  // namespace
}  // namespace kw
