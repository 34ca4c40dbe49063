#pragma once

#include "translation/translation.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace kw {

struct Game;

// The context of the words of message boxes (their titles, texts and buttons), whichever
// window opens them.
inline const QString kBoxContext = QStringLiteral("box");

// The context a window's own words have in a translation: the window's class ("Form2"), or
// kBoxContext for a message box.
QString WordsContext(const QWidget& window);

// The words of a window that a player reads, as it holds them now: its title, then its labels',
// buttons' and group boxes' texts in the order of its children, each once. A text without a
// letter of any script (a mark such as "▼", a number) is no word to translate; a control
// hidden for good is left out.
QStringList WordsOf(const QWidget& window);

// Puts the translation of each of the window's words in its place, in the window's context; a
// control's accessible name that was its text follows it. A text of paragraphs that has no
// translation as a whole has each paragraph translated by itself. Untranslated words stay as
// they are.
void TranslateWords(QWidget& window, const Translation& translation);

struct WindowWords {
  QString context;
  QStringList words;
};

// A window's word whose translation needs more width than the control that shows it has.
struct ClippedWords {
  QString context;
  QString id;  // the word as written
  QString translated;
  int needed = 0;  // pixels, in the control's font, with what the control draws beside it
  int width = 0;
};
// Each of the game's windows, made headless, with its words translated: the translations that
// their controls cut off and that need more room than the words as written.
std::vector<ClippedWords> ClippedTranslations(Game& game, const Translation& translation);
// The words of every window of the game, each made headless for the purpose: the title menu,
// the game window's end panel, the display settings dialog, the name entry, the chapter select,
// the profile page, and the buttons and titles of the message boxes.
std::vector<WindowWords> GameWindowWords(Game& game);

}  // namespace kw
