#pragma once

#include "game.h"
#include "scenario/message_window.h"
#include "translation/translation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QKeyEvent;

namespace kw {

class Form1;

// The translation the player's language asks for ([text] Language, else the locale), read once
// at start-up. A file the gettext library cannot read is told in one warning through `warn`,
// and the original is played.
std::optional<Translation> LoadPlayerTranslation(const Game& game,
                                                 const std::function<void(const QString&)>& warn);

// A game window played in a translation: each translated message is laid out and typed in
// place of the one written, with the translated speaker; untranslated, fuzzy and changed
// messages show as written. While the peek key is held over a message typed whole, the original
// shows in its place.
class TranslatedPlay {
 public:
  TranslatedPlay(Form1& window, const Game& game, const Translation* translation)
      : window_(window), game_(game), translation_(translation) {}

  void ChapterOpened(int chapter) { chapter_ = chapter; }
  std::optional<MessageInstead> ShownInstead(int line, const QStringList& written);
  // The message is typed whole: the peek key may now show the original.
  void MessageWhole() { whole_ = true; }
  void KeyPressed(const QKeyEvent& event);
  void KeyReleased(const QKeyEvent& event);

  // Whether the original shows in place of the translation.
  bool Peeking() const { return peeking_; }

 private:
  Form1& window_;
  const Game& game_;
  const Translation* translation_;
  int chapter_ = 0;
  bool whole_ = false;
  bool peeking_ = false;
  // The message on the screen, as translated and as written, while it is a translated one.
  std::optional<MessageInstead> translated_;
  MessageInstead original_;
};

}  // namespace kw
