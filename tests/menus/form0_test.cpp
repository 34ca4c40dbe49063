/*
 * Opens the title menu, moves the pointer over it and follows its buttons into the windows they
 * lead to. A test puts progress and settings into the store before it builds Form0, because Form0
 * reads them while it is being built. A click that opens another window returns only after that
 * window has closed, so such tests install an idle hook first. The hook looks for the window on
 * show, acts on it and leaves what it saw in locals, which are checked after the click.
 */
#include "menus/form0.h"
#include "menus/face_button.h"
#include "menus/form2.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "menus/menu_player.h"
#include "menus/picture_button.h"
#include "scenario/form1.h"

#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace kw::test {
namespace {

class Form0Test : public GameFixture {
 protected:
  // The title menu as the program shows it, with the end button observed instead of ending.
  std::unique_ptr<Form0> OpenTitle() {
    auto title = std::make_unique<Form0>(game);
    // Replaces the default action, which ends the process with code 0, so that a click on the end
    // button is counted and the test goes on. The callback holds the fixture, which outlives a
    // title made in a test body.
    title->EndProgram = [this] { ++ended_; };
    title->show();
    return title;
  }

  // One flag per button, in the order new game, continue, end, version, profile. Element 1 of a
  // button is its highlighted picture and element 0 the plain one, so {true, false, false, false,
  // false} means that just the new game button is lit.
  static std::vector<bool> Highlights(const Form0& t) {
    return {Shown(t.pic_new[1]), Shown(t.pic_load[1]), Shown(t.pic_end[1]), Shown(t.pic_info[1]),
            Shown(t.pic_aboutnn[1])};
  }

  int ended_ = 0;
};

// Continue needs a progress of at least 1 and the profile at least 5; the rows stand on both sides
// of each limit (0 and 1, 4 and 5). Absent progress counts as 0.
TEST_F(Form0Test, LoadOffersContinueAndProfileByTheStoredProgress) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    bool offers_continue;
    bool offers_profile;
  };
  const Case cases[] = {{nullptr, false, false},
                        {"0", false, false},
                        {"1", true, false},
                        {"4", true, false},
                        {"5", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "<absent>");
    // Each row starts without stored progress, so its outcome does not depend on the order of the
    // rows.
    store.Erase(QStringLiteral("kw_pellimor"), QStringLiteral("setting"), QStringLiteral("Chapter_no"));
    if (c.stored) Store(QStringLiteral("Chapter_no"), QString::fromLatin1(c.stored));
    // Cleared so that the colour expected below can only come from opening the title in this row.
    game.stage.mask_Color = 0;
    auto title = OpenTitle();
    EXPECT_EQ(game.stage.mask_Color, 0x8000FFu);
    EXPECT_EQ(game.settings.play_Chapter, c.stored ? QString(c.stored).toInt() : 0);
    EXPECT_TRUE(Shown(title->pic_new[0]));
    EXPECT_TRUE(Shown(title->pic_end[0]));
    EXPECT_TRUE(Shown(title->pic_info[0]));
    EXPECT_EQ(Shown(title->pic_load[0]), c.offers_continue);
    EXPECT_EQ(Shown(title->pic_aboutnn[0]), c.offers_profile);
    EXPECT_EQ(Highlights(*title), std::vector<bool>(5, false));
  }
}

TEST_F(Form0Test, LoadTakesTheStoredNameAndDisplaySettings) {
  Store(QStringLiteral("Chara_nm"), QStringLiteral(" リナ "));
  Store(QStringLiteral("Message_speed"), QStringLiteral("2"));
  Store(QStringLiteral("Sound_use"), QStringLiteral("0"));
  // From here on the list holds just what the title itself writes, which must be nothing: opening
  // reads the settings and does not save them back.
  store.ClearWrites();
  auto title = OpenTitle();
  // The blanks around the name belong to it and must survive loading.
  EXPECT_EQ(game.settings.chara_Name, " リナ ");
  EXPECT_EQ(game.settings.msg_Speed, 2);
  EXPECT_EQ(game.settings.snd_Use, 0);
  EXPECT_TRUE(store.Writes().empty());
}

TEST_F(Form0Test, StoredProgressThatIsNoNumberEndsTheProgram) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("x"));
  // The constructor alone must stop the program. EXPECT_EXIT runs it in a child process and
  // matches the pattern against its error output, so the test process itself lives on.
  EXPECT_EXIT(Form0 title(game), ::testing::ExitedWithCode(1), "type mismatch.*Chapter_no");
}

// Entering a button lights it without clearing the others, so highlights add up until the pointer
// touches the client area, which puts out all of them.
TEST_F(Form0Test, HighlightsStayUntilThePointerCrossesTheBackground) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("5"));
  auto title = OpenTitle();
  MoveTo(title->pic_new[0]);
  EXPECT_EQ(Highlights(*title), (std::vector<bool>{true, false, false, false, false}));
  // Straight from one button onto the next: the first keeps its highlight.
  MoveTo(title->pic_load[0]);
  MoveTo(title->pic_end[0], {5, 5});
  EXPECT_EQ(Highlights(*title), (std::vector<bool>{true, true, true, false, false}));
  // Moving on the highlighted picture itself keeps it.
  MoveTo(title->pic_end[1], {40, 10});
  EXPECT_TRUE(Shown(title->pic_end[1]));
  MoveTo(title->client(), {20, 20});
  EXPECT_EQ(Highlights(*title), std::vector<bool>(5, false));
  // The version and profile buttons answer the pointer like the others.
  MoveTo(title->pic_info[0]);
  MoveTo(title->pic_aboutnn[0]);
  EXPECT_EQ(Highlights(*title), (std::vector<bool>{false, false, false, true, true}));
  // Leaving the window straight from a button leaves its highlight on.
  QTest::mouseMove(title->windowHandle(), QPoint(400, 400));
  EXPECT_TRUE(Shown(title->pic_aboutnn[1]));
}

TEST_F(Form0Test, TitlePictureFillsTheClientAreaInsideADrawnFrame) {
  auto title = OpenTitle();
  // The 300-pixel client area plus a 3-pixel frame on each side gives 306.
  EXPECT_EQ(title->size(), QSize(306, 306));
  EXPECT_EQ(title->client()->geometry(), QRect(3, 3, 300, 300));
  EXPECT_EQ(title->pic_new[0]->geometry(), QRect(119, 114, 63, 22));
  EXPECT_EQ(title->pic_aboutnn[1]->geometry(), QRect(0, 280, 115, 16));
  const QImage shown = title->grab().toImage();
  const QImage picture(QStringLiteral(":/assets/title.jpg"));
  EXPECT_EQ(shown.pixel(3 + 20, 3 + 20), picture.pixel(20, 20));
  // Opposite corners of the frame differ, white at the top left and dark grey at the bottom right,
  // so a frame drawn in one colour would fail.
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(305, 305), qRgb(64, 64, 64));
}

TEST_F(Form0Test, VersionMessageEndsInVer110AndOpensWithoutHighlights) {
  auto title = OpenTitle();
  MoveTo(title->pic_info[0]);
  std::vector<bool> highlights_under_box;
  QString caption, text;
  // Starts as an icon the box must not have, so NoIcon can only have been read from the box.
  QMessageBox::Icon icon = QMessageBox::Warning;
  clock.SetIdleHook([&] {
    auto* box = FindShown<QMessageBox>();
    if (!box) return false;
    highlights_under_box = Highlights(*title);
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    // One plain OK, and the text in the game's Japanese font rather than a fallback.
    EXPECT_EQ(box->buttons().size(), 1);
    // value(0) gives null for an empty list, where indexing would be out of bounds.
    QAbstractButton* ok = box->buttons().value(0);
    if (!ok) return false;
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->icon().isNull());
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    EXPECT_TRUE(label && QFontInfo(label->font()).family() == "IPAPGothic");
    EXPECT_EQ(QFontInfo(ok->font()).family(), "IPAPGothic");
    Click(ok);
    return true;
  });
  // The highlighted picture is the one clicked, since it is what the pointer rests on after the
  // move above. Its highlight must be gone by the time the box is up.
  Click(title->pic_info[1]);
  EXPECT_EQ(text, "ミルトワ パレッタ Ver.1.10");
  EXPECT_EQ(caption, "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(highlights_under_box, std::vector<bool>(5, false));
  EXPECT_EQ(FindShown<QMessageBox>(), nullptr);
}

// The stored name and speed must not leak into a new game: the settings dialog inside the prologue
// has to find the defaults, although "リナ" and 3 are stored.
TEST_F(Form0Test, NewGamePlaysThePrologueWithNewGameValuesThenOffersContinue) {
  Store(QStringLiteral("Chara_nm"), QStringLiteral("リナ"));
  Store(QStringLiteral("Message_speed"), QStringLiteral("3"));
  WriteChapter(0, {});
  WriteChapter(1, {"8,1,A,hello"});
  auto title = OpenTitle();
  ASSERT_FALSE(Shown(title->pic_load[0]));
  QString name_in_play;
  // No valid speed, so a hook that never met the dialog shows up as a failure below.
  int16_t speed_in_play = -1;
  clock.SetIdleHook([&] {
    if (auto* dialog = FindShown<Form2>()) {
      name_in_play = game.settings.chara_Name;
      speed_in_play = game.settings.msg_Speed;
      Click(dialog->Command1);
      return true;
    }
    auto* window = FindShown<Form1>();
    // Waits until progress 1 is stored as well; closing on an earlier prompt would leave before
    // chapter 1 is reached.
    if (window && Stored(QStringLiteral("Chapter_no")) == "1" && Shown(window->lbl_Next)) {
      window->close();
      return true;
    }
    return false;
  });
  Click(title->pic_new[0]);
  EXPECT_EQ(name_in_play, "ラファエル");
  EXPECT_EQ(speed_in_play, 1);
  EXPECT_EQ(game.settings.play_Chapter, 1);
  EXPECT_TRUE(Shown(title->pic_load[0]));
  EXPECT_FALSE(Shown(title->pic_aboutnn[0]));
}

// Progress falls from 5 to 1, below the profile's limit, yet both buttons stay: coming back from a
// game can reveal buttons but does not take them away.
TEST_F(Form0Test, NewGameThatLowersTheProgressHidesNothing) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("5"));
  WriteChapter(0, {});
  WriteChapter(1, {"8,1,A,hello"});
  auto title = OpenTitle();
  clock.SetIdleHook([&] {
    if (auto* dialog = FindShown<Form2>()) {
      Click(dialog->Command1);
      return true;
    }
    auto* window = FindShown<Form1>();
    if (window && Shown(window->lbl_Next)) {
      window->close();
      return true;
    }
    return false;
  });
  Click(title->pic_new[0]);
  EXPECT_EQ(Stored(QStringLiteral("Chapter_no")), "1");
  EXPECT_TRUE(Shown(title->pic_load[0]));
  EXPECT_TRUE(Shown(title->pic_aboutnn[0]));
}

// The window is closed at the first prompt of a two-line prologue, so neither the new game's
// progress nor its speed may replace the stored 3 and 2.
TEST_F(Form0Test, EndAfterAGameLeftMidPrologueWritesNothing) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("3"));
  Store(QStringLiteral("Message_speed"), QStringLiteral("2"));
  WriteChapter(0, {"8,1,A,hello", "8,1,A,again"});
  auto title = OpenTitle();
  store.ClearWrites();
  clock.SetIdleHook([&] {
    auto* window = FindShown<Form1>();
    if (!window || !Shown(window->lbl_Next)) return false;
    window->close();
    return true;
  });
  Click(title->pic_new[0]);
  Click(title->pic_end[0]);
  EXPECT_EQ(ended_, 1);
  EXPECT_TRUE(store.Writes().empty());
  EXPECT_EQ(Stored(QStringLiteral("Chapter_no")), "3");
  EXPECT_EQ(Stored(QStringLiteral("Message_speed")), "2");
}

TEST_F(Form0Test, EndEndsTheProcessAtOnce) {
  // Built directly and not through OpenTitle, because the real end action is wanted here.
  Form0 title(game);
  EXPECT_EXIT(Click(title.pic_end[0]), ::testing::ExitedWithCode(0), "");
}

// Finishing chapter 4 raises the stored progress to 5, which must show both in the chapter
// selection and, after it closes, on the title.
TEST_F(Form0Test, ContinueOffersTheProfileOnceTheEpilogueIsReached) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("4"));
  WriteChapter(4, {});
  WriteChapter(5, {});
  auto title = OpenTitle();
  ASSERT_FALSE(Shown(title->pic_aboutnn[0]));
  bool epilogue_offered = false;
  clock.SetIdleHook([&] {
    // The chapter window is looked for first, so the selection is left alone while a chapter
    // plays.
    if (auto* window = FindShown<Form1>()) {
      if (!Shown(window->pic_end)) return false;
      window->close();
      return true;
    }
    auto* select = FindShown<Form4>();
    if (!select) return false;
    // The stored progress tells the two visits apart: at 4 a chapter is started, afterwards the
    // selection is left through its last button.
    if (Stored(QStringLiteral("Chapter_no")) == "4") {
      Click(select->Command1[3]);
    } else {
      epilogue_offered = Shown(select->Command1[4]);
      Click(select->Command1[5]);
    }
    return true;
  });
  Click(title->pic_load[0]);
  EXPECT_TRUE(epilogue_offered);
  EXPECT_EQ(game.settings.play_Chapter, 5);
  EXPECT_TRUE(Shown(title->pic_aboutnn[0]));
  EXPECT_EQ(FindShown<Form4>(), nullptr);
}

TEST_F(Form0Test, ProfileOpensThePageAndCloseReturnsToTheTitle) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("5"));
  auto title = OpenTitle();
  MoveTo(title->pic_aboutnn[0]);
  // The checks inside the hook run only if the page appears, so this flag proves that it did.
  bool page_seen = false;
  clock.SetIdleHook([&] {
    auto* page = FindShown<Form5>();
    if (!page) return false;
    page_seen = true;
    EXPECT_EQ(Highlights(*title), std::vector<bool>(5, false));
    Click(page->Command1);
    return true;
  });
  Click(title->pic_aboutnn[1]);
  EXPECT_TRUE(page_seen);
  EXPECT_EQ(FindShown<Form5>(), nullptr);
  EXPECT_TRUE(title->isVisible());
}

}  // namespace
}  // namespace kw::test
