#include "menus/form0.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "menus/picture_button.h"
#include "port/comforts_fixture.h"
#include "port/display_fixture.h"
#include "port/input/title_keys.h"
#include "port/saves/resume.h"
#include "port/virtual_pad.h"
#include "settings/story.h"
#include "support/active_window.h"

#include <QApplication>
#include <QMessageBox>

namespace kw::test {
namespace {

using Buttons = std::vector<SDL_GameControllerButton>;
constexpr auto kA = SDL_CONTROLLER_BUTTON_A;
constexpr auto kB = SDL_CONTROLLER_BUTTON_B;
constexpr auto kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr auto kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr auto kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr auto kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

// A box, a dialog or the name entry in front of the game window.
bool SomethingOver() {
  return FindShown<QMessageBox>() || FindShown<Form2>() || FindShown<Form3>();
}

// The game window shown with a message that waits, and nothing in front of it.
Form1* WaitingWindow() {
  Form1* window = FindShown<Form1>();
  if (!window || window->lbl_Next->isHidden() || SomethingOver()) return nullptr;
  return window;
}

// Each case of a table is named by its own name.
struct ByName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

template <typename T>
PadPlayer::Shown Showing() {
  return [] { return FindShown<T>() != nullptr; };
}

// The program from its title menu, with a gamepad in the player's hand and nothing else.
class GamepadPlayTest : public GameFixture {
 protected:
  GamepadPlayTest() : comforts(game), player(clock) { game.port = &comforts; }

  // The title menu as the program opens it, for the progress stored.
  void ShowTitle() {
    title = std::make_unique<Form0>(game);
    title->EndProgram = [] {};
    title->show();
    title->activateWindow();
    clock.DoEvents();
    player.Connect();
  }

  // The title menu alone on the screen.
  PadPlayer::Shown AtTitle() {
    return [this] {
      return title->isVisible() && !FindShown<Form1>() && !FindShown<Form4>() &&
             !FindShown<Form5>() && !FindShown<QMessageBox>();
    };
  }
  // A message waits; the speaker it shows is noted.
  PadPlayer::Shown Reads() {
    return [this] {
      Form1* window = WaitingWindow();
      if (window) read << window->msg0->text();
      return window != nullptr;
    };
  }
  PadPlayer::Shown AtSelect() {
    return [] { return FindShown<Form4>() && !FindShown<Form1>(); };
  }

  Comforts comforts;
  std::unique_ptr<Form0> title;
  PadPlayer player;
  QStringList read;
};

// A whole game by gamepad alone: the title menu starts it, A reads on, the name entry takes the
// name shown by A on OK, the settings dialog after the prologue changes the speed by the D-pad and
// closes by A on OK, and at the end panel B goes back to the title menu, which now offers the
// profile page; B closes it again.
TEST_F(GamepadPlayTest, AWholeGameFromTheTitleToTheEndPanelAndTheProfilePage) {
  WriteChapterText(0, {"8,1,A,x", "C", "8,1,＠,y"});
  for (int chapter = 1; chapter <= kEpilogue; ++chapter)
    WriteChapter(chapter, {"8,1,C" + std::to_string(chapter) + ",x"});
  ShowTitle();

  player.Plan(AtTitle(), {kDown, kA});
  player.Plan(Reads(), kA);
  QString proposed;
  player.Plan(
      [&] {
        auto* entry = FindShown<Form3>();
        if (entry) proposed = entry->Text1->text();
        return entry != nullptr;
      },
      {kDown, kDown, kA});
  player.Plan(Reads(), kA);
  // The prologue's end: the speed one to the right, then down to OK.
  player.Plan(Showing<Form2>(), {kRight, kDown, kA});
  for (int chapter = 1; chapter <= kEpilogue; ++chapter) player.Plan(Reads(), kA);
  bool end_panel = false;
  player.Plan(
      [&] {
        Form1* window = FindShown<Form1>();
        end_panel = window && window->pic_end->isVisible() && !SomethingOver();
        return end_panel;
      },
      kB);
  bool profile = false;
  player.Plan(AtTitle(), {kUp, kA});
  player.Plan(
      [&] {
        profile = FindShown<Form5>() != nullptr;
        return profile;
      },
      kB);
  player.Plan(AtTitle(), kUp);  // only to see the profile page closed
  player.Play();

  EXPECT_TRUE(player.Done());
  EXPECT_EQ(read, (QStringList{"A", kDefaultHeroName, "C1", "C2", "C3", "C4", "C5"}));
  EXPECT_EQ(proposed, kDefaultHeroName);
  EXPECT_EQ(Stored("Chara_nm"), kDefaultHeroName);
  EXPECT_EQ(Stored("Message_speed"), "2");
  EXPECT_EQ(Stored("Chapter_no"), "5");
  EXPECT_TRUE(end_panel);
  EXPECT_TRUE(profile);
  EXPECT_EQ(FindShown<Form1>(), nullptr);
  EXPECT_EQ(FindShown<Form5>(), nullptr);
  EXPECT_TRUE(title->isVisible());
}

// A desktop may leave the keyboard with the title menu when the game window opens, since a
// gamepad's press is no input it sees: the game window, which waits for its end, still takes
// the buttons, and the title menu beneath gets none.
TEST_F(GamepadPlayTest, TheWindowInFrontTakesTheButtonsThoughTheDesktopLeftTheKeyboardBeneath) {
  Store("Chapter_no", "3");
  WriteChapter(1, {"8,1,C1,x"});
  ShowTitle();
  int windows_in_front = 0;
  player.Plan(AtTitle(), {kDown, kDown, kA});
  player.Plan(AtSelect(), {kUp, kDown, kA});
  player.Plan(
      [&] {
        if (!Reads()()) return false;
        SetActiveWindow(title.get());
        for (QWidget* widget : QApplication::allWidgets())
          windows_in_front += qobject_cast<Form1*>(widget) || qobject_cast<Form4*>(widget);
        return true;
      },
      kA);
  player.Plan(AtSelect(), kB);
  player.Plan(AtTitle(), kDown);
  player.Play();

  EXPECT_TRUE(player.Done());
  EXPECT_EQ(windows_in_front, 2);  // the select and the game window it opened, nothing twice
  EXPECT_EQ(read.join(' ').toStdString(), "C1");
  EXPECT_EQ(FindShown<Form4>(), nullptr);
}

// The chapter select, opened from CONTINUE: the D-pad moves among the chapters reached and BACK,
// A opens the chapter it is on (which ends back in the select), and B leaves the select as BACK
// does.
struct SelectCase {
  const char* name;
  Buttons buttons;
  QString played;  // the chapter's speaker, or empty when none opens
};

class GamepadSelectTest : public GamepadPlayTest,
                          public ::testing::WithParamInterface<SelectCase> {};

TEST_P(GamepadSelectTest, TheDpadMovesAmongTheChaptersAndAOpensOne) {
  const SelectCase& c = GetParam();
  Store("Chapter_no", "3");
  ShowTitle();
  for (int chapter = 1; chapter <= 3; ++chapter)
    WriteChapter(chapter, {"8,1,C" + std::to_string(chapter) + ",x"});

  player.Plan(AtTitle(), {kDown, kDown, kA});
  bool opened = false;
  player.Plan(
      [&] {
        opened = opened || AtSelect()();
        return opened;
      },
      kUp);  // the first move marks a control; the case's own start from there
  for (auto button : c.buttons) player.Plan(AtSelect(), button);
  if (!c.played.isEmpty()) {
    player.Plan(Reads(), kA);
    player.Plan(AtSelect(), kB);
  }
  player.Plan(AtTitle(), kDown);
  player.Play();

  EXPECT_TRUE(opened);
  EXPECT_TRUE(player.Done());
  EXPECT_EQ(read, c.played.isEmpty() ? QStringList{} : QStringList{c.played});
  EXPECT_EQ(FindShown<Form4>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Select, GamepadSelectTest,
    ::testing::Values(SelectCase{"DownFromBackIsChapterOne", {kDown, kA}, "C1"},
                      SelectCase{"TwoDownIsChapterTwo", {kDown, kDown, kA}, "C2"},
                      SelectCase{"RightMovesAsDownDoes", {kRight, kRight, kA}, "C2"},
                      SelectCase{"UpFromBackGoesRoundToTheChapters", {kUp, kUp, kA}, "C2"},
                      SelectCase{"AOnBackGoesBack", {kA}, ""}, SelectCase{"BGoesBack", {kB}, ""},
                      SelectCase{"BAfterMovingGoesBackToo", {kDown, kB}, ""}),
    ByName());

// The game window on its own, as the chapter select opens it.
class GamepadGameTest : public ComfortsTest {
 protected:
  GamepadGameTest() : player(clock) { player.Connect(); }
  // A replay of `chapter` below the stored progress, played by the gamepad from its opening.
  void Replay(int chapter, const char* progress = "4") {
    Store("Chapter_no", progress);
    LoadSettings(game.settings, store);
    game.settings.replay_Mode = 1;
    game.settings.play_Chapter = static_cast<int16_t>(chapter);
    Open();
    player.Play();
  }
  PadPlayer player;
};

// The name entry over the game window: the D-pad goes round its text box and OK, A on OK takes
// the name shown, and nothing else closes it.
struct EntryCase {
  const char* name;
  Buttons buttons;
  // The desktop has given no window of the game the keyboard (another program has it).
  bool keyboard_elsewhere = false;
};

class GamepadEntryTest : public GamepadGameTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(GamepadEntryTest, AOnOkTakesTheNameShown) {
  WriteChapterText(1, {"8,1,A,x", "C", "8,1,＠,y"});
  player.Plan([] { return WaitingWindow() != nullptr; }, kA);
  QString shown;
  for (auto button : GetParam().buttons)
    player.Plan(
        [&] {
          auto* entry = FindShown<Form3>();
          if (!entry) return false;
          shown = entry->Text1->text();
          if (GetParam().keyboard_elsewhere) SetActiveWindow(nullptr);
          return true;
        },
        button);
  player.Plan([] { return WaitingWindow() != nullptr; }, SDL_CONTROLLER_BUTTON_X);
  Replay(1);

  EXPECT_TRUE(player.Done());
  EXPECT_EQ(shown, kDefaultHeroName);
  EXPECT_EQ(FindShown<Form3>(), nullptr);
  EXPECT_EQ(Stored("Chara_nm"), kDefaultHeroName);
  EXPECT_EQ(window->msg0->text(), kDefaultHeroName);
}

INSTANTIATE_TEST_SUITE_P(
    Entry, GamepadEntryTest,
    ::testing::Values(EntryCase{"DownToOk", {kDown, kDown, kA}},
                      EntryCase{"UpGoesRoundToOk", {kUp, kA}},
                      EntryCase{"RightMovesAsDownDoes", {kRight, kRight, kA}},
                      EntryCase{"AOnTheTextBoxLeavesItOpen", {kDown, kA, kDown, kA}},
                      EntryCase{"BLeavesItOpen", {kB, kDown, kDown, kA}},
                      EntryCase{"DownToOkWithTheKeyboardElsewhere", {kDown, kDown, kA}, true},
                      EntryCase{"UpToOkWithTheKeyboardElsewhere", {kUp, kA}, true}),
    ByName());

// The display settings dialog, opened by Y: up and down go round its stops (of an option set the
// chosen button), left and right choose within an option set or move the interval, and A on OK
// takes the choices over.
struct SettingsCase {
  const char* name;
  Buttons buttons;
  const char* key;
  const char* stored;
};

class GamepadSettingsTest : public GamepadGameTest,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(GamepadSettingsTest, TheDialogIsSetByTheDpadAndClosedByAOnOk) {
  const SettingsCase& c = GetParam();
  WriteChapter(1, {"8,1,A,x", "8,1,B,y"});
  player.Plan([] { return WaitingWindow() != nullptr; }, SDL_CONTROLLER_BUTTON_Y);
  bool opened = false;
  for (auto button : c.buttons)
    player.Plan(
        [&] {
          opened = opened || FindShown<Form2>();
          return FindShown<Form2>() != nullptr;
        },
        button);
  player.Plan([] { return WaitingWindow() != nullptr; }, kA);
  Replay(1);

  EXPECT_TRUE(player.Done());
  EXPECT_TRUE(opened);
  EXPECT_EQ(Stored(c.key), c.stored);
  EXPECT_EQ(window->msg0->text(), "B");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GamepadSettingsTest,
    ::testing::Values(
        SettingsCase{"OkAsItStands", {kDown, kA}, "Message_speed", "1"},
        SettingsCase{"SpeedToTheRight", {kRight, kDown, kA}, "Message_speed", "2"},
        SettingsCase{"SpeedToTheLeft", {kLeft, kDown, kA}, "Message_speed", "0"},
        SettingsCase{"SoundOff", {kDown, kDown, kRight, kUp, kA}, "Sound_use", "0"},
        SettingsCase{"Automatic", {kDown, kDown, kDown, kRight, kUp, kUp, kA}, "Message_type", "1"},
        SettingsCase{"LongerInterval",
                     {kDown, kDown, kDown, kDown, kRight, kUp, kUp, kUp, kA},
                     "Message_timer",
                     "4"},
        SettingsCase{"BLeavesItOpen", {kB, kDown, kA}, "Message_speed", "1"}),
    ByName());

// The resume question: A answers with the button it is on, B with the question's default
// answer (go on from the kept place) wherever the keyboard is.
struct QuestionCase {
  const char* name;
  Buttons buttons;
  QString waits;  // the message the chapter waits at afterwards
};

class GamepadQuestionTest : public GamepadGameTest,
                            public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(GamepadQuestionTest, AnsweredByGamepad) {
  const QuestionCase& c = GetParam();
  WriteChapter(1, {"8,1,A,x", "8,1,B,y", "8,1,C,z"});
  const auto kept = ReadChapterLines(game.sys.data, 1, 3);
  ASSERT_TRUE(kept);
  WriteKeptPlace(store, {1, 3, kept->check});

  QString asked;
  for (auto button : c.buttons) player.Plan(PadPlayer::BoxShown(asked), button);
  // X means nothing to the game window: it only waits for the chapter to wait.
  player.Plan([] { return WaitingWindow() != nullptr; }, SDL_CONTROLLER_BUTTON_X);
  Replay(1);

  EXPECT_TRUE(player.Done());
  EXPECT_EQ(asked, Resume::Question("C", "z"));
  EXPECT_EQ(FindShown<QMessageBox>(), nullptr);
  EXPECT_EQ(window->msg0->text(), c.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Question, GamepadQuestionTest,
    ::testing::Values(QuestionCase{"AOnTheDefaultGoesOn", {kA}, "C"},
                      QuestionCase{"BGoesOn", {kB}, "C"},
                      QuestionCase{"BOnNoStillTakesTheDefault", {kRight, kB}, "C"},
                      QuestionCase{"AOnNoStartsAfresh", {kRight, kA}, "A"},
                      QuestionCase{"AOnNoReachedByLeftStartsAfresh", {kLeft, kA}, "A"}),
    ByName());

// The end panel after the epilogue: A or B closes the game window, as its close button does;
// the other buttons leave it.
struct EndCase {
  const char* name;
  SDL_GameControllerButton button;
  bool closes;
};

class GamepadEndTest : public GamepadGameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GamepadEndTest, TheEndPanelClosesByAOrB) {
  const EndCase& c = GetParam();
  WriteChapter(kEpilogue, {"8,1,E,x"});
  player.Plan([] { return WaitingWindow() != nullptr; }, kA);
  Replay(kEpilogue, "5");
  ASSERT_TRUE(window->pic_end->isVisible());

  player.Tap(c.button);
  clock.Advance(100);
  EXPECT_EQ(window->Unloaded(), c.closes);
  EXPECT_EQ(window->isVisible(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(Ends, GamepadEndTest,
                         ::testing::Values(EndCase{"A", kA, true}, EndCase{"B", kB, true},
                                           EndCase{"Down", kDown, false},
                                           EndCase{"X", SDL_CONTROLLER_BUTTON_X, false}),
                         ByName());

}  // namespace
}  // namespace kw::test
