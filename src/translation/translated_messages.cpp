#include "translation/translated_messages.h"

#include "translation/message_layout.h"
#include "translation/story_messages.h"

namespace kw {

namespace {

// A message as written, in the grid the typewriter types it in.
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

std::optional<MessageInstead> TranslatedMessages::ShownInstead(int line,
                                                               const QStringList& written) {
  line_ = line;
  translated_.reset();
  translated_text_.clear();
  if (!translation_ || written.isEmpty()) return std::nullopt;
  const QString speaker = written.front();
  const std::optional<QString> text =
      translation_->Message(MessagePlace(chapter_, line), written.mid(1).join(QLatin1Char('\n')));
  if (!text) return std::nullopt;
  const QString& hero = game_.settings.chara_Name;
  translated_text_ = WithHeroName(*text, hero);
  LaidOutMessage laid_out = LayOutMessage(translated_text_);
  laid_out.shown.speaker = WithHeroName(translation_->Speaker(speaker).value_or(speaker), hero);
  QStringList as_written = written;
  for (QString& field : as_written) field = WithHeroName(field, hero);
  written_ = AsWritten(as_written, written_font_);
  translated_ = laid_out.shown;
  return std::move(laid_out.shown);
}

}  // namespace kw
