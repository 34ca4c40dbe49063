/*
 * Names and finds chapter files, and replaces a blank hero's name with the default.
 */
#include "settings/story.h"

#include "settings/numbers.h"
#include "settings/play_settings.h"

namespace kw {

QString ChapterFileName(int chapter) {
  return TwoDigit(chapter);
}

std::optional<NativePath> FindChapterFile(const DataFolder& data, int chapter) {
  return data.Find(kChapterFolder, ChapterFileName(chapter));
}

// Empty text counts as blank too.
bool IsBlankName(const QString& text) {
  for (const QChar c : text)
    if (c != QChar(u' ') && c != QChar(u'\u3000')) return false;
  return true;
}

QString NameOrDefault(const QString& given) {
  // Other names keep any blanks around them.
  return IsBlankName(given) ? kDefaultHeroName : given;
}

}  // namespace kw
