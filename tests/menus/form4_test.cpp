/*
 * Checks which buttons the chapter select offers for a stored progress, and what a click on one
 * leads to. Values are stored before Form4 is built, since its constructor already acts on the
 * progress. Tests that click go through RunSelect, whose idle hook plays the user: closer_ gets
 * the turn while Form1 is up, the test's callback while only the select is. PlayThenOffered adds
 * one chapter played and a second look at the select.
 */
#include "menus/form4.h"
#include "menus/face_button.h"
#include "menus/menu_player.h"
#include "scenario/form1.h"

namespace kw::test {
namespace {

class Form4Test : public GameFixture {
 protected:
  static std::vector<bool> Offered(const Form4& select) {
    std::vector<bool> shown;
    for (const FaceButton* b : select.Command1) shown.push_back(Shown(b));
    return shown;
  }

  // Opens the chapter select modally and lets `player` act whenever the game waits on them;
  // returns once the select has closed.
  void RunSelect(std::function<bool(Form4&)> player) {
    Form4 select(game);
    clock.SetIdleHook([&] {
      // Form1 comes first, so the callback never clicks in the select while a chapter is up.
      // Calling an empty closer_ would throw, hence the check.
      if (FindShown<Form1>()) return closer_ && closer_();
      return FindShown<Form4>() && player(select);
    });
    clock.ShowModal(select);
  }

  // Plays the chapter of the select's button `button`; once the game window has closed and the
  // select is back, what it offers then, and BACK.
  std::vector<bool> PlayThenOffered(int button) {
    int plays = 0;
    std::vector<bool> after;
    RunSelect([&](Form4& select) {
      // The first turn starts the chapter. A later one comes only with Form1 gone, and its BACK
      // ends the modal wait in RunSelect.
      if (plays++ == 0) {
        Click(select.Command1[button]);
      } else {
        after = Offered(select);
        Click(select.Command1[5]);
      }
      return true;
    });
    return after;
  }

  // Gives false to keep waiting and true once it has closed Form1; left empty when the chapter has
  // to close by itself.
  std::function<bool()> closer_;
};

TEST_F(Form4Test, OffersTheChaptersUpToTheStoredProgress) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    int chapters;        // Chapter 1 up to this one are offered
  };
  // Chapter n is button n - 1 and BACK is button 5, so "6" still names a button but adds no
  // chapter, while "7" would need a button 6.
  const Case cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1},  {"2", 2},   {"3", 3},  {"4", 4},
                        {"5", 5},     {"6", 5}, {"-3", 0}, {"2.5", 3}, {" 4 ", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "<absent>");
    store.Erase(QStringLiteral("kw_pellimor"), QStringLiteral("setting"),
                QStringLiteral("Chapter_no"));
    if (c.stored) Store(QStringLiteral("Chapter_no"), QString::fromLatin1(c.stored));
    Form4 select(game);
    std::vector<bool> expected(6, false);
    for (int i = 0; i < c.chapters; ++i) expected[i] = true;
    expected[5] = true;
    EXPECT_EQ(Offered(select), expected);
  }
}

TEST_F(Form4Test, ButtonsHaveTheirCaptionsAndPlaces) {
  Form4 select(game);
  const char* captions[] = {"Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Epilogue", "BACK"};
  const int tops[] = {88, 120, 152, 184, 216, 264};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(select.Command1[i]->text(), captions[i]);
    EXPECT_EQ(select.Command1[i]->geometry(), QRect(8, tops[i], 285, 25));
    EXPECT_TRUE(select.Command1[i]->font().bold());
  }
  EXPECT_EQ(select.client()->size(), QSize(300, 300));
}

TEST_F(Form4Test, ProgressThatNamesAMissingButtonEndsTheProgram) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("7"));
  // The statement runs in a child process, so its exit does not end the test run; the pattern is
  // matched against stderr.
  EXPECT_EXIT(Form4 select(game), ::testing::ExitedWithCode(1),
              "subscript out of range.*Chapter_no");
}

TEST_F(Form4Test, ProgressThatIsNoNumberEndsTheProgram) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("three"));
  EXPECT_EXIT(Form4 select(game), ::testing::ExitedWithCode(1), "type mismatch.*Chapter_no");
}

TEST_F(Form4Test, BackClosesTheSelect) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("2"));
  RunSelect([](Form4& select) {
    Click(select.Command1[5]);
    return true;
  });
  EXPECT_EQ(FindShown<Form4>(), nullptr);
  EXPECT_EQ(FindShown<Form1>(), nullptr);
}

TEST_F(Form4Test, ReplayBelowTheProgressReturnsWithTheStoredNameAndNothingNew) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("3"));
  Store(QStringLiteral("Chara_nm"), QStringLiteral("リナ"));
  Store(QStringLiteral("Message_timer"), QStringLiteral("7"));
  ResetSettings(game.settings);
  WriteChapter(1, {"0,1"});
  // Leaves only the writes of the replay itself for the check at the end.
  store.ClearWrites();
  // closer_ is unset here, so the select comes back only if Form1 closes by itself after chapter
  // 1.
  const std::vector<bool> after = PlayThenOffered(0);
  EXPECT_EQ(game.settings.replay_Mode, 1);
  EXPECT_EQ(game.settings.play_Chapter, 1);
  EXPECT_EQ(game.settings.chara_Name, "リナ");
  EXPECT_EQ(game.settings.msg_Timer, 7);
  EXPECT_EQ(after, (std::vector<bool>{true, true, true, false, false, true}));
  EXPECT_TRUE(store.Writes().empty());
}

TEST_F(Form4Test, ReplayAtTheProgressGoesOnAndOffersTheNextChapter) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("3"));
  WriteChapter(3, {});
  WriteChapter(4, {"8,1,A,hello"});
  // Waits for both the new progress and lbl_Next, so the window is not closed before play has gone
  // on from chapter 3 to chapter 4.
  closer_ = [this] {
    auto* window = FindShown<Form1>();
    if (Stored(QStringLiteral("Chapter_no")) != "4" || !Shown(window->lbl_Next)) return false;
    window->close();
    return true;
  };
  const std::vector<bool> after = PlayThenOffered(2);
  EXPECT_EQ(game.settings.play_Chapter, 4);
  // This is the same select that was built at progress 3, so it must have taken up the new
  // progress on its return.
  EXPECT_EQ(after, (std::vector<bool>{true, true, true, true, false, true}));
}

TEST_F(Form4Test, EpilogueChosenPlaysTheEpilogue) {
  Store(QStringLiteral("Chapter_no"), QStringLiteral("5"));
  WriteChapter(5, {"8,1,A,fin"});
  // No chapter has this number, so the check also fails if closer_ never gets as far as reading
  // it.
  int16_t chapter_in_play = -1;
  closer_ = [&] {
    auto* window = FindShown<Form1>();
    if (!Shown(window->lbl_Next)) return false;
    chapter_in_play = game.settings.play_Chapter;
    window->close();
    return true;
  };
  int plays = 0;
  RunSelect([&](Form4& select) {
    Click(select.Command1[plays++ == 0 ? 4 : 5]);
    return true;
  });
  EXPECT_EQ(chapter_in_play, 5);
}

}  // namespace
}  // namespace kw::test
