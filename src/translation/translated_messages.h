#pragma once

#include "game.h"
#include "scenario/message_window.h"
#include "translation/translation.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace kw {

// What a game window shows of a translation, message by message: each translated message laid
// out in place of the one written, with the translated speaker and the hero's name in place;
// an untranslated, fuzzy or changed message shows as written. It keeps the message shown last
// both ways, for whoever shows the original beside or over it.
class TranslatedMessages {
 public:
  // `written_font` is the font the message area types the original in.
  TranslatedMessages(const Game& game, const Translation* translation, QFont written_font)
      : game_(game), translation_(translation), written_font_(std::move(written_font)) {}

  bool Playing() const { return translation_ != nullptr; }
  void ChapterOpened(int chapter) { chapter_ = chapter; }
  // The message at `line` as Form1Listener::ShownInstead answers it.
  std::optional<MessageInstead> ShownInstead(int line, const QStringList& written);

  // The message shown last, if it was translated: as translated, and as written, in the game's
  // own cells.
  const std::optional<MessageInstead>& Translated() const { return translated_; }
  const MessageInstead& Written() const { return written_; }

 private:
  const Game& game_;
  const Translation* translation_;
  QFont written_font_;
  int chapter_ = 0;
  std::optional<MessageInstead> translated_;
  MessageInstead written_;
};

}  // namespace kw
