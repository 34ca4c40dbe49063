/*
 * Supplies wording and guesses for reports on faulty lines: what a command's argument should be,
 * and which command a line taken as a comment may have meant.
 */
#include "check/command_words.h"

namespace kw::check {

QString ArgumentWanted(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::kPauseSeconds:
    case ArgumentKind::kBackgroundNumber:
    case ArgumentKind::kEventPictureNumber:
    case ArgumentKind::kCharacterCode:
      return QStringLiteral("a number");
    case ArgumentKind::kSoundName:
      return QStringLiteral("a sound file's name");
    case ArgumentKind::kPayload:
      return QStringLiteral("a message");
    case ArgumentKind::kSpriteList:
      return QStringLiteral("the sprite codes");
    case ArgumentKind::kNone:
      break;
  }
  // Reached for kNone, a command that takes no argument.
  return {};
}

std::optional<QChar> MeantCode(const QString& line) {
  if (line.isEmpty()) return std::nullopt;
  const char16_t c = line[0].unicode();
  std::optional<QChar> meant;
  if (c >= u'a' && c <= u'e') meant = QChar(c - u'a' + u'A');
  if (c >= u'０' && c <= u'９') meant = QChar(c - u'０' + u'0');
  if (c >= u'Ａ' && c <= u'Ｅ') meant = QChar(c - u'Ａ' + u'A');
  // The ranges do not overlap, so at most one applied: "１" becomes "1". The result must still be a
  // code that FindCommand knows.
  if (!meant || !FindCommand(QString(*meant))) return std::nullopt;
  // Followed by a separator as commands are, or alone as "A", "C", "D" and "E" may stand.
  if (line.size() == 1) return meant;
  // Keeps ordinary words out: "b,3" suggests B, but "back" has a letter here and suggests nothing.
  const QChar second = line[1];
  if (second == QLatin1Char(',') || second == u'，' || second == u'、') return meant;
  return std::nullopt;
}

}  // namespace kw::check
