#pragma once

#include "game.h"
#include "scenario/form1_listener.h"
#include "translation/translated_messages.h"
#include "translation/translation.h"
#include "translation/window_words.h"

#include <QString>
#include <QStringList>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace kw {

class Form1;

// The translation the player's language asks for ([text] Language, else the locale). A file
// the gettext library cannot read is told in one warning through `warn`, and the story is
// played as written.
std::optional<Translation> LoadPlayerTranslation(const Game& game,
                                                 const std::function<void(const QString&)>& warn);

// While the answer lives, every window and box of the game shows its own words translated as it
// is shown (TranslateWords). It must not outlive the translation.
std::unique_ptr<QObject> TranslateWindowsAsShown(const Translation& translation);

// The words of the port's own boxes, for the translation template (GameWindowWords has the
// windows').
std::vector<WindowWords> PortWindowWords();

// A game window played in a translation (TranslatedMessages); while the peek key is held over a
// translated message typed whole, the message as written shows in its place.
class TranslatedPlay {
 public:
  TranslatedPlay(Form1& window, const Game& game, const Translation* translation);

  void ChapterOpened(int chapter) { messages_.ChapterOpened(chapter); }
  std::optional<MessageInstead> ShownInstead(int line, const QStringList& written);
  // The message is typed whole: the peek key may now show the original.
  void MessageWhole() { whole_ = true; }
  void KeyPressed(const QKeyEvent& event);
  void KeyReleased(const QKeyEvent& event);

 private:
  Form1& window_;
  TranslatedMessages messages_;
  bool whole_ = false;
  bool peeking_ = false;
};

}  // namespace kw
