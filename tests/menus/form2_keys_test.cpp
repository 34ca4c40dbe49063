/*
 * Drives the settings dialog's three sets of option buttons by mouse and by keyboard, and checks
 * which buttons are chosen and where the focus goes. ChoicesOf takes a snapshot of all three sets,
 * which the tests compare with the expected state after a step, so a change that spills into
 * another set is caught too. The steps of a table build on one another: each starts from the
 * choices and focus the previous one left.
 */
#include "menus/dialog_player.h"
#include "menus/form2.h"
#include "support/game_fixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace kw::test {
namespace {

// The choices of the dialog's three option sets, as the player sees them: for each set, the
// indices of its chosen buttons.
struct Choices {
  std::vector<int> speed, mode, sound;
  bool operator==(const Choices&) const = default;
};

// Collects all checked buttons instead of stopping at the first, so a set with two choices, {1,
// 3}, or with none, {}, differs from the expected single index.
template <size_t N>
std::vector<int> ChosenOf(const std::array<QRadioButton*, N>& set) {
  std::vector<int> chosen;
  for (size_t i = 0; i < N; ++i)
    if (set[i]->isChecked()) chosen.push_back(static_cast<int>(i));
  return chosen;
}

Choices ChoicesOf(const Form2& dialog) {
  return {ChosenOf(dialog.Option1), ChosenOf(dialog.Option2), ChosenOf(dialog.Option3)};
}

// Lets a failed comparison print readable values: {3} comes out as "{ 3 }" and an empty set as "{
// }".
std::ostream& operator<<(std::ostream& out, const std::vector<int>& v) {
  out << "{";
  for (int i : v) out << " " << i;
  return out << " }";
}
std::ostream& operator<<(std::ostream& out, const Choices& c) {
  return out << "speed " << c.speed << " mode " << c.mode << " sound " << c.sound;
}

using Form2KeysTest = GameFixture;

// The dialog opens with {1}, {0}, {0}. A click must move the choice within its own set and leave
// the other two as they were.
TEST_F(Form2KeysTest, EachOptionSetKeepsExactlyOneChoiceWhateverIsClicked) {
  Form2 dialog(game);
  dialog.show();
  struct Step {
    QRadioButton* clicked;
    Choices after;
  };
  const Step steps[] = {
      {dialog.Option1[3], {{3}, {0}, {0}}},  // "最速"
      {dialog.Option1[1], {{1}, {0}, {0}}},  // "普通"
      {dialog.Option1[3], {{3}, {0}, {0}}},
      {dialog.Option1[3], {{3}, {0}, {0}}},  // a chosen button stays chosen
      {dialog.Option3[1], {{3}, {0}, {1}}},  // "OFF" leaves the speed alone
      {dialog.Option2[1], {{3}, {1}, {1}}},  // "オート"
      {dialog.Option1[2], {{2}, {1}, {1}}},  // "遅い"
      {dialog.Option3[0], {{2}, {1}, {0}}},
      {dialog.Option3[1], {{2}, {1}, {1}}},
  };
  for (const Step& step : steps) {
    ClickOption(step.clicked);
    EXPECT_EQ(ChoicesOf(dialog), step.after) << "after " << step.clicked->text().toStdString();
  }
  Click(dialog.Command1);
  EXPECT_EQ(Stored("Message_speed"), "2");
  EXPECT_EQ(Stored("Message_type"), "1");
  // Button and stored value run opposite ways for the sound: button 1, "OFF", is stored as 0.
  EXPECT_EQ(Stored("Sound_use"), "0");
}

// A set is a single stop for Tab, at its chosen button. With speed 1 the round is speed, OK,
// sound, mode, spinner; with speed 3 the speed moves from the front to the end.
TEST_F(Form2KeysTest, TabVisitsEachSetAtItsChosenButtonInTheTabOrder) {
  struct Case {
    int speed;
    const char* name;
  };
  for (const Case c : {Case{1, "普通"}, Case{3, "最速"}}) {
    SCOPED_TRACE(c.name);
    game.settings.msg_Speed = static_cast<int16_t>(c.speed);
    game.settings.msg_Type = 1;
    game.settings.snd_Use = 0;
    Form2 dialog(game);
    dialog.show();
    // The chosen speed stands first in the order unless it is "最速", which stands last.
    std::vector<QWidget*> expected = {dialog.Command1, dialog.Option3[1], dialog.Option2[1],
                                      dialog.VScroll1};
    if (c.speed == 3)
      expected.push_back(dialog.Option1[3]);
    else
      expected.insert(expected.begin(), dialog.Option1[c.speed]);

    EXPECT_EQ(dialog.focusWidget(), expected.front()) << "when the dialog opens";
    std::vector<QWidget*> forward;
    for (size_t i = 0; i < expected.size(); ++i) {
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
      forward.push_back(dialog.focusWidget());
    }
    // The focus starts on the first entry, so the first Tab reaches the second one and the last
    // Tab comes back to the start: A B C gives B C A.
    std::vector<QWidget*> round(expected.begin() + 1, expected.end());
    round.push_back(expected.front());
    EXPECT_EQ(forward, round);

    std::vector<QWidget*> backward;
    for (size_t i = 0; i < expected.size(); ++i) {
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
      backward.push_back(dialog.focusWidget());
    }
    // The forward round ended on the first entry. Going back from there reaches the last entry
    // first and the first entry last, which is the list reversed.
    std::vector<QWidget*> back_round(expected.rbegin(), expected.rend());
    EXPECT_EQ(backward, back_round);
  }
}

// Right and Down go to the next button, Left and Up to the previous one, wrapping at both ends: in
// the speeds, Down from 3 gives 0 and Left from 0 gives 3. The focus follows the choice, and Tab
// moves the focus without changing a choice.
TEST_F(Form2KeysTest, ArrowsMoveTheChoiceRoundItsOwnSetOnly) {
  Form2 dialog(game);  // "普通", "マニュアル", "ON"
  dialog.show();
  struct Step {
    Qt::Key key;
    Choices after;
    QWidget* focus;
  };
  const auto& speed = dialog.Option1;
  const auto& mode = dialog.Option2;
  const auto& sounds = dialog.Option3;
  const Step steps[] = {
      // Round the speeds in their tab order: 速い, 普通, 遅い, 最速.
      {Qt::Key_Right, {{2}, {0}, {0}}, speed[2]}, {Qt::Key_Right, {{3}, {0}, {0}}, speed[3]},
      {Qt::Key_Down, {{0}, {0}, {0}}, speed[0]},  {Qt::Key_Left, {{3}, {0}, {0}}, speed[3]},
      {Qt::Key_Up, {{2}, {0}, {0}}, speed[2]},    {Qt::Key_Tab, {{2}, {0}, {0}}, dialog.Command1},
      {Qt::Key_Tab, {{2}, {0}, {0}}, sounds[0]},  {Qt::Key_Right, {{2}, {0}, {1}}, sounds[1]},
      {Qt::Key_Down, {{2}, {0}, {0}}, sounds[0]}, {Qt::Key_Left, {{2}, {0}, {1}}, sounds[1]},
      {Qt::Key_Tab, {{2}, {0}, {1}}, mode[0]},    {Qt::Key_Down, {{2}, {1}, {1}}, mode[1]},
      {Qt::Key_Right, {{2}, {0}, {1}}, mode[0]},  {Qt::Key_Up, {{2}, {1}, {1}}, mode[1]},
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "step " << n++);
    // The key goes to whichever widget holds the focus now, so a wrong focus in one step also
    // upsets the steps after it.
    QTest::keyClick(dialog.focusWidget(), step.key);
    EXPECT_EQ(ChoicesOf(dialog), step.after);
    EXPECT_EQ(dialog.focusWidget(), step.focus);
  }
  Click(dialog.Command1);
  EXPECT_EQ(Stored("Message_speed"), "2");
  EXPECT_EQ(Stored("Message_type"), "1");
  EXPECT_EQ(Stored("Sound_use"), "0");
}

TEST_F(Form2KeysTest, SpaceChoosesTheFocusedButton) {
  Form2 dialog(game);
  dialog.show();
  dialog.Option1[0]->setFocus();
  QTest::keyClick(dialog.Option1[0], Qt::Key_Space);
  EXPECT_EQ(ChoicesOf(dialog), (Choices{{0}, {0}, {0}}));
}

}  // namespace
}  // namespace kw::test
