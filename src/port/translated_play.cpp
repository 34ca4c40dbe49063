#include "port/translated_play.h"

#include "port/comfort_keys.h"
#include "scenario/form1.h"
#include "settings/stored_keys.h"
#include "translation/message_layout.h"
#include "translation/story_messages.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kw {

namespace {

// A message as written, in the grid the typewriter types it in, drawn whole for the peek.
MessageInstead AsWritten(const QStringList& fields, const QFont& font) {
  MessageInstead shown;
  shown.font = font;
  if (fields.isEmpty()) return shown;
  shown.speaker = fields.front();
  for (qsizetype i = 1; i < fields.size(); ++i) {
    std::vector<PlacedCharacter> row;
    int x = 0;
    for (const QChar c : fields[i]) {
      row.push_back({QString(c), x});
      x += MessageGrid::kCellWidth;
    }
    shown.rows.push_back(std::move(row));
  }
  return shown;
}

}  // namespace

std::optional<Translation> LoadPlayerTranslation(const Game& game,
                                                 const std::function<void(const QString&)>& warn) {
  const QStringList languages = PlayerLanguages(ReadStored(game.sys.store, kTextLanguage));
  ChosenTranslation chosen = ChooseTranslation(game.sys.data, languages);
  if (chosen.problem)
    warn(QStringLiteral("%1: warning: %2; the story is played as written")
             .arg(QCoreApplication::applicationName(), chosen.problem->Line()));
  return std::move(chosen.translation);
}

std::optional<MessageInstead> TranslatedPlay::ShownInstead(int line, const QStringList& written) {
  whole_ = false;
  peeking_ = false;
  translated_.reset();
  if (!translation_ || written.isEmpty()) return std::nullopt;
  const QString speaker = written.front();
  const std::optional<QString> text =
      translation_->Message(MessagePlace(chapter_, line), written.mid(1).join(QLatin1Char('\n')));
  if (!text) return std::nullopt;
  const QString& hero = game_.settings.chara_Name;
  LaidOutMessage laid_out = LayOutMessage(WithHeroName(*text, hero));
  laid_out.shown.speaker = WithHeroName(translation_->Speaker(speaker).value_or(speaker), hero);
  QStringList as_written = written;
  for (QString& field : as_written) field = WithHeroName(field, hero);
  original_ = AsWritten(as_written, window_.message.msg1_image.font);
  translated_ = laid_out.shown;
  return std::move(laid_out.shown);
}

void TranslatedPlay::KeyPressed(const QKeyEvent& event) {
  if (!translated_ || !whole_ || peeking_ || !IsKeyOf(Comfort::kPeekOriginal, event)) return;
  peeking_ = true;
  window_.message.DrawWhole(original_);
}

void TranslatedPlay::KeyReleased(const QKeyEvent& event) {
  if (!peeking_ || !IsKeyOf(Comfort::kPeekOriginal, event)) return;
  peeking_ = false;
  if (translated_) window_.message.DrawWhole(*translated_);
}

}  // namespace kw
