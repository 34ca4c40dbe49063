#include "port/input/comfort_keys.h"

#include <QFile>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace kw {
namespace {

// One row of the table below. `name` becomes the end of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct KeyCase {
  const char* name;
  KeyPlace place;
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  // Empty when the key must mean nothing in that place.
  std::optional<Comfort> comfort;
};

class ComfortKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ComfortKeys, MeanWhatTheTableSays) {
  const KeyCase& c = GetParam();
  // Built without text or auto-repeat, so a case rests on type, key and modifiers alone.
  const QKeyEvent event(c.type, c.key, c.modifiers);
  EXPECT_EQ(ComfortOf(c.place, event), c.comfort);
}

constexpr auto kPress = QEvent::KeyPress;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Several rows differ only in what is held: on the title menu Tab gives kTitleNext, Shift + Tab
// kTitleBack and Ctrl + Tab nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ComfortKeys,
    ::testing::Values(
        // Shift is free where a layout needs it for the character: Ctrl + Shift + = is Ctrl + plus.
        KeyCase{"CtrlShiftPlusZooms", KeyPlace::kEveryWindow, kPress, Qt::Key_Plus, kCtrl | kShift,
                Comfort::kZoomIn},
        KeyCase{"PlusAloneIsNoZoom", KeyPlace::kEveryWindow, kPress, Qt::Key_Plus, kNone, {}},
        KeyCase{"CtrlAltMinusIsNoZoom",
                KeyPlace::kEveryWindow,
                kPress,
                Qt::Key_Minus,
                kCtrl | Qt::AltModifier,
                {}},
        KeyCase{"KeypadZeroWithCtrl", KeyPlace::kEveryWindow, kPress, Qt::Key_0,
                kCtrl | Qt::KeypadModifier, Comfort::kZoomAutomatic},
        KeyCase{"CtrlF11IsNoFullScreen", KeyPlace::kEveryWindow, kPress, Qt::Key_F11, kCtrl, {}},
        // The press of Ctrl itself reports Ctrl or not, as the desktop does; nothing else held.
        KeyCase{"CtrlPressSkips", KeyPlace::kGameWindow, kPress, Qt::Key_Control, kNone,
                Comfort::kSkip},
        KeyCase{"CtrlPressReportingCtrlSkips", KeyPlace::kGameWindow, kPress, Qt::Key_Control,
                kCtrl, Comfort::kSkip},
        KeyCase{"CtrlWithShiftIsNoSkip",
                KeyPlace::kGameWindow,
                kPress,
                Qt::Key_Control,
                kCtrl | kShift,
                {}},
        KeyCase{"PageUpWithAnythingOpensTheBacklog", KeyPlace::kGameWindow, kPress, Qt::Key_PageUp,
                kShift, Comfort::kOpenBacklog},
        KeyCase{"ShiftTabGoesBack", KeyPlace::kTitleMenu, kPress, Qt::Key_Tab, kShift,
                Comfort::kTitleBack},
        KeyCase{"TabGoesOn", KeyPlace::kTitleMenu, kPress, Qt::Key_Tab, kNone, Comfort::kTitleNext},
        KeyCase{"ShiftRightGoesOn", KeyPlace::kTitleMenu, kPress, Qt::Key_Right, kShift,
                Comfort::kTitleNext},
        KeyCase{"CtrlTabIsTheDesktops", KeyPlace::kTitleMenu, kPress, Qt::Key_Tab, kCtrl, {}},
        KeyCase{"EscapeIsNoTitleKey", KeyPlace::kTitleMenu, kPress, Qt::Key_Escape, kNone, {}},
        KeyCase{"UpInTheBacklogIsALine", KeyPlace::kBacklog, kPress, Qt::Key_Up, kCtrl,
                Comfort::kBacklogLineUp},
        KeyCase{"KeypadEnterClosesTheProfile", KeyPlace::kProfilePage, kPress, Qt::Key_Enter,
                Qt::KeypadModifier, Comfort::kProfileClose}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

TEST(ComfortKeysRelease, EndsTheSkipWhateverIsHeld) {
  // Shift may go down while Ctrl is held; a release matched as strictly as a press would then
  // leave the skip running.
  EXPECT_TRUE(
      IsKeyOf(Comfort::kSkip, QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::ShiftModifier)));
  EXPECT_FALSE(
      IsKeyOf(Comfort::kSkip, QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier)));
}

// The player's guide, whose tables list the rows as `| where | key or button | does |`.
QString Guide() {
  QFile guide(QStringLiteral(KW_SOURCE_DIR "/docs/playing.md"));
  return guide.open(QIODevice::ReadOnly) ? QString::fromUtf8(guide.readAll()) : QString();
}

QString GuideRow(const char* place, const char* input, const char* does) {
  return QStringLiteral("| %1 | %2 | %3 |")
      .arg(QString::fromUtf8(place), QString::fromUtf8(input), QString::fromUtf8(does));
}

// The player's guide lists the table's rows as they stand: a key added, moved or renamed here is
// a key the guide must say.
TEST(ComfortKeysGuide, ListsEveryRow) {
  const QString text = Guide();
  ASSERT_FALSE(text.isEmpty());
  for (const ComfortKey& row : kComfortKeys) {
    const QString line = GuideRow(row.place_words, row.key_words, row.does);
    EXPECT_TRUE(text.contains(line)) << line.toStdString();
  }
}

// A button that stands for a comfort sends one of that comfort's keys, so a key changed in the
// table moves its button with it.
TEST(ComfortButtons, SendAKeyOfTheirComfort) {
  for (const ComfortButton& row : kComfortButtons) {
    if (!row.comfort) continue;
    const KeyStroke stroke = KeyOf(row);
    const QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers | OwnModifier(stroke.key));
    EXPECT_TRUE(IsKeyOf(*row.comfort, press)) << row.place_words << ": " << row.button_words;
  }
}

// The gamepad's buttons are listed as their own rows beside the keys'.
TEST(ComfortKeysGuide, ListsEveryButton) {
  const QString text = Guide();
  ASSERT_FALSE(text.isEmpty());
  for (const ComfortButton& row : kComfortButtons) {
    const QString line = GuideRow(row.place_words, row.button_words, row.does);
    EXPECT_TRUE(text.contains(line)) << line.toStdString();
  }
}

// The manual page's gamepad section lists the same rows, a paragraph for each place in the
// table's order, so a button changed in the table is one the page must say.
TEST(ComfortButtonsManual, ListsEveryButtonInTheTablesOrder) {
  QString made;
  const char* place = nullptr;
  for (const ComfortButton& row : kComfortButtons) {
    if (!place || qstrcmp(place, row.place_words) != 0) {
      place = row.place_words;
      made += QStringLiteral(".TP\n.B %1\n").arg(QString::fromUtf8(place));
    } else {
      made += QStringLiteral(".br\n");
    }
    made += QStringLiteral("%1: %2\n")
                .arg(QString::fromUtf8(row.button_words), QString::fromUtf8(row.does));
  }
  QFile page(QStringLiteral(KW_SOURCE_DIR "/packaging/man/kw_pellimor.6"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  const qsizetype section = text.indexOf(QStringLiteral(".SS With a gamepad\n"));
  ASSERT_GE(section, 0);
  const qsizetype next = text.indexOf(QStringLiteral(".SS "), section + 1);
  const QString shown = text.mid(section, next - section);
  EXPECT_TRUE(shown.endsWith(made)) << "the section's buttons as the table has them:\n"
                                    << made.toStdString();
}

}  // namespace
}  // namespace kw
