/*
 * Decides which catalog the game plays and answers lookups in it. PlayerLanguages turns the
 * player's choice and the environment into an ordered list, ChooseTranslation takes the first
 * language on it that settles the matter, and the Translation built from that file keeps its
 * usable entries in a hash for Find.
 */
#include "translation/translation.h"

#include <QProcessEnvironment>

namespace kw {

namespace {

// How gettext keys an entry with a context.
QString Key(const QString& context, const QString& id) {
  // The same separator serves storing and finding, so equal texts in different contexts, say
  // "speaker" and "dat/03:78", stay apart.
  return context + QChar(0x04) + id;
}

}  // namespace

bool IsLanguageName(const QString& text) {
  if (text.isEmpty() || text.size() > 32) return false;
  for (const QChar c : text) {
    // isLetterOrNumber alone would accept letters of every script; the bound at 0x80 keeps names
    // to ASCII.
    const bool letter_or_digit = c.unicode() < 0x80 && c.isLetterOrNumber();
    if (!letter_or_digit && c != QLatin1Char('_') && c != QLatin1Char('-')) return false;
  }
  return true;
}

namespace {

// "en_GB.UTF-8@euro" -> "en_GB", then "en".
void AddLocale(QString locale, QStringList& languages) {
  locale = locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0).trimmed();
  if (!IsLanguageName(locale) || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
    return;
  if (!languages.contains(locale)) languages.append(locale);
  const QString base = locale.section(QLatin1Char('_'), 0, 0);
  // For "pt_BR" this adds "pt"; "sr-Latn" has no underscore, so its base is itself and isn't added
  // twice.
  if (!languages.contains(base)) languages.append(base);
}

}  // namespace

Translation::Translation(QString language, const std::vector<PoEntry>& entries)
    : language_(std::move(language)) {
  for (const PoEntry& entry : entries) {
    // Leaving these out here makes Find answer nullopt for them, just as for an entry that doesn't
    // exist.
    if (entry.fuzzy || entry.obsolete || entry.text.isEmpty()) continue;
    texts_.insert(Key(entry.context, entry.id), entry.text);
  }
}

std::optional<QString> Translation::Find(const QString& context, const QString& id) const {
  const auto it = texts_.constFind(Key(context, id));
  if (it == texts_.constEnd()) return std::nullopt;
  return *it;
}

QStringList PlayerLanguages(const QString& chosen) {
  QStringList languages;
  AddLocale(chosen, languages);
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& language :
       env.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
    AddLocale(language, languages);
  // The first of these that is set ends the search, even when it adds nothing: with LC_ALL=C, a
  // LANG of "de_DE" isn't looked at.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = env.value(QString::fromLatin1(name));
    if (value.isEmpty()) continue;
    AddLocale(value, languages);
    break;
  }
  return languages;
}

bool IsOriginalLanguage(const QString& language) {
  return language.section(QLatin1Char('_'), 0, 0) == QLatin1String("ja");
}

std::optional<NativePath> FindTranslationFile(const DataFolder& data, const QString& language) {
  return data.Find(kTranslationFolder, language + QStringLiteral(".po"));
}

QString TranslationFileShown(const QString& language) {
  return kTranslationFolder + QLatin1Char('/') + language + QStringLiteral(".po");
}

ChosenTranslation ChooseTranslation(const DataFolder& data, const QStringList& languages) {
  ChosenTranslation chosen;
  for (const QString& language : languages) {
    // Reaching the original's language settles the choice: for "ja", "en" the story plays as
    // written even if there is a "tl/en.po".
    if (IsOriginalLanguage(language)) return chosen;
    const std::optional<NativePath> path = FindTranslationFile(data, language);
    if (!path) continue;
    chosen.language = language;
    PoRead read = ReadPoFile(*path, TranslationFileShown(language));
    if (read.problem) {
      chosen.problem = std::move(read.problem);
      // An unreadable file also ends the search, with no fallback to later languages; the name is
      // cleared because the original is played.
      chosen.language.clear();
      return chosen;
    }
    chosen.translation.emplace(language, read.entries);
    return chosen;
  }
  return chosen;
}

}  // namespace kw
