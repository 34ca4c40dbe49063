/*
 * Picks the translation for the player's languages and, during play, swaps a message between
 * translation and original while a key is held. A peek can begin only once the message has been
 * marked whole, so one still being typed is not redrawn over.
 */
#include "port/translated_play.h"

#include "port/comfort_keys.h"
#include "scenario/form1.h"
#include "settings/stored_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kw {

std::optional<Translation> LoadPlayerTranslation(const Game& game,
                                                 const std::function<void(const QString&)>& warn) {
  const QStringList languages = PlayerLanguages(ReadStored(game.sys.store, kTextLanguage));
  ChosenTranslation chosen = ChooseTranslation(game.sys.data, languages);
  if (chosen.problem)
    warn(QStringLiteral("%1: warning: %2; the story is played as written")
             .arg(QCoreApplication::applicationName(), chosen.problem->Line()));
  return std::move(chosen.translation);
}

TranslatedPlay::TranslatedPlay(Form1& window, const Game& game, const Translation* translation)
    : window_(window), messages_(game, translation, window.message.msg1_image.font) {}

std::optional<MessageInstead> TranslatedPlay::ShownInstead(int line, const QStringList& written) {
  // Each new message clears both flags, so releasing a key held since the last one redraws
  // nothing.
  whole_ = false;
  peeking_ = false;
  return messages_.ShownInstead(line, written);
}

void TranslatedPlay::KeyPressed(const QKeyEvent& event) {
  // The peeking_ test also drops the auto-repeated presses of a held key, which would redraw the
  // same text.
  if (!messages_.Translated() || !whole_ || peeking_ || !IsKeyOf(Comfort::kPeekOriginal, event))
    return;
  peeking_ = true;
  window_.message.DrawWhole(messages_.Written());
}

void TranslatedPlay::KeyReleased(const QKeyEvent& event) {
  if (!peeking_ || !IsKeyOf(Comfort::kPeekOriginal, event)) return;
  peeking_ = false;
  if (messages_.Translated()) window_.message.DrawWhole(*messages_.Translated());
}

}  // namespace kw
