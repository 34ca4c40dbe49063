/*
 * Finds the translation of each message by its place and its text as written, and gives back a
 * laid-out message to show instead, or nothing. ChapterOpened has to come first, since the place
 * is built from the chapter it stores. The lookup uses the raw fields; the hero's name goes in
 * only afterwards.
 */
#include "translation/translated_messages.h"

#include "translation/message_layout.h"
#include "translation/story_messages.h"

namespace kw {

std::optional<MessageInstead> TranslatedMessages::ShownInstead(int line,
                                                               const QStringList& written) {
  // Cleared before the early returns, so an untranslated message leaves none behind. `written_`
  // keeps its older value then, so it belongs to the current message only while `translated_` is
  // set.
  translated_.reset();
  if (!translation_ || written.isEmpty()) return std::nullopt;
  const QString speaker = written.front();
  const std::optional<QString> text =
      translation_->Message(MessagePlace(chapter_, line), written.mid(1).join(QLatin1Char('\n')));
  if (!text || text->size() > kMostMessageCharacters) return std::nullopt;
  const QString& hero = game_.settings.chara_Name;
  const QString translated_text = WithHeroName(*text, hero);
  LaidOutMessage laid_out = LayOutMessage(translated_text);
  laid_out.shown.speaker = WithHeroName(translation_->Speaker(speaker).value_or(speaker), hero);
  // The name goes in before the characters are counted: lines of 2 and 3 characters add 5 to
  // `paced_as`, the speaker at index 0 left out.
  QStringList as_written = written;
  for (QString& field : as_written) field = WithHeroName(field, hero);
  written_ = InCells(as_written, written_font_);
  // Typed in the time the lines as written take.
  for (qsizetype i = 1; i < as_written.size(); ++i)
    laid_out.shown.paced_as += static_cast<int>(as_written[i].size());
  laid_out.shown.translated_lines = translated_text.split(QLatin1Char('\n'));
  // Copied before the move below empties it.
  translated_ = laid_out.shown;
  return std::move(laid_out.shown);
}

}  // namespace kw
