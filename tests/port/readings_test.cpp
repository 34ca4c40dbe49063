// Readings over the kanji: in a short message of the message window, in the backlog, and the
// comforts menu's choice that the store keeps.

#include "port/look_up/readings.h"
#include "lookup/dictionaries.h"
#include "lookup/edict_fixture.h"
#include "lookup/look_up_panel.h"
#include "port/comforts_fixture.h"
#include "port/look_up/backlog_readings.h"
#include "settings/stored_keys.h"

#include <QImage>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace kw::test {
namespace {

class ReadingsTest : public ComfortsTest {
 protected:
  void OpenWith(bool readings, const QStringList& chapter) {
    WriteStored(store, kLookUpReadings, readings ? QStringLiteral("1") : QStringLiteral("0"));
    Dictionaries::Shared().WaitLoaded();
    WriteChapterText(0, chapter);
    Open();
    clock.Advance(3000);
    ASSERT_TRUE(Waiting());
  }
  // The dark pixels of the window in `area`, as the player sees it.
  static int Ink(QWidget& widget, const QRect& area) {
    const QImage shot = widget.grab(area).toImage();
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) ink += qGray(shot.pixel(x, y)) < 160;
    return ink;
  }
  // The rows the message area drew its characters in, from 0, in order.
  std::vector<int> RowsTyped() const {
    std::vector<int> rows;
    for (const auto& drawn : window->message.msg1_image.DrawnTexts())
      if (rows.empty() || rows.back() != drawn.rect.top() / MessageGrid::kRowHeight)
        rows.push_back(drawn.rect.top() / MessageGrid::kRowHeight);
    return rows;
  }
  // The message area's cells `from` to `to` of `row`, in the window.
  QRect Cells(int row, int from, int to) const {
    return QRect(window->msg1->geometry().topLeft() +
                     QPoint(from * MessageGrid::kCellWidth, row * MessageGrid::kRowHeight),
                 QSize((to - from + 1) * MessageGrid::kCellWidth, MessageGrid::kGlyphHeight));
  }

  SmallDictionaries dictionaries;
};

TEST_F(ReadingsTest, AShortMessageLeavesARowForTheReadingsOverItsKanji) {
  OpenWith(true, {"8,1,リコ,時計の町へ,ようこそ。", "8,1,リコ,一,二,三"});
  EXPECT_EQ(RowsTyped(), (std::vector<int>{1, 3}));
  // Over 時計 and 町, nothing over ようこそ.
  EXPECT_GT(Ink(*window, Cells(0, 0, 1)), 0);
  EXPECT_GT(Ink(*window, Cells(0, 3, 3)), 0);
  EXPECT_EQ(Ink(*window, Cells(2, 0, 4)), 0);
  EXPECT_GT(Ink(*window, Cells(3, 0, 0)), 0);
  // A word's look-up finds it in its row.
  Key(Qt::Key_L);
  EXPECT_TRUE(Port().look_up.Panel()->isVisible());
  EXPECT_FALSE(Port().look_up.Panel()->geometry().intersects(Cells(1, 0, 1)));

  // Three lines leave no room: typed as written, and the readings go.
  Key(Qt::Key_Escape);
  Key(Qt::Key_Return);
  clock.Advance(3000);
  EXPECT_EQ(RowsTyped(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Ink(*window, Cells(0, 0, 1)) > 0, true);  // 一 itself
  EXPECT_EQ(Ink(*window, Cells(3, 0, 4)), 0);
}

TEST_F(ReadingsTest, SwitchedOffTheMessageIsTypedAsWrittenAndTheBacklogAsListed) {
  OpenWith(false, {"8,1,リコ,時計の町へ"});
  EXPECT_EQ(RowsTyped(), (std::vector<int>{0}));
  EXPECT_EQ(Ink(*window, Cells(1, 0, 4)), 0);
  int readings_made = -1;
  qreal margin = -1;
  Then([&] {
    readings_made = int(Panel()->findChildren<BacklogReadings*>().size());
    margin = Panel()->view()->document()->lastBlock().blockFormat().topMargin();
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_EQ(readings_made, 0);
  EXPECT_EQ(margin, 0);
}

TEST_F(ReadingsTest, TheBacklogShowsTheReadingsOverEveryLine) {
  OpenWith(true, {"8,1,リコ,時計の町へ,いち,に", "8,1,,ようこそ"});
  Key(Qt::Key_Return);
  clock.Advance(3000);
  int over_clock = -1, over_welcome = -1, over_kana_line = -1;
  Then([&] {
    QTextEdit* view = Panel()->view();
    const auto above = [&](const QString& line) {
      const QTextBlock block = view->document()->find(line).block();
      QTextCursor cursor(block);
      const QRect text = view->cursorRect(cursor);
      return QRect(text.left(), text.top() - BacklogReadings::kRoom, 32, BacklogReadings::kRoom);
    };
    over_clock = Ink(*view->viewport(), above(QStringLiteral("時計の町へ")));
    over_welcome = Ink(*view->viewport(), above(QStringLiteral("ようこそ")));
    over_kana_line = Ink(*view->viewport(), above(QStringLiteral("いち")));
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_PageUp);
  EXPECT_GT(over_clock, 0);
  EXPECT_EQ(over_welcome, 0);
  EXPECT_EQ(over_kana_line, 0);
}

TEST_F(ReadingsTest, TheComfortsMenuSwitchesThemAndTheStoreKeepsTheChoice) {
  OpenWith(false, {"8,1,リコ,時計", "8,1,リコ,時計"});
  Then([&] {
    for (QPushButton* control : FindShown<ComfortsMenu>()->Controls())
      if (control->text() == QStringLiteral("ふりがな")) QTest::mouseClick(control, Qt::LeftButton);
  });
  Then([&] { FindShown<ComfortsMenu>()->hide(); });
  Key(Qt::Key_Escape);
  EXPECT_EQ(ReadStored(store, kLookUpReadings), "1");
  EXPECT_TRUE(Port().readings.On());
  Key(Qt::Key_Return);
  clock.Advance(3000);
  EXPECT_EQ(RowsTyped(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace kw::test
