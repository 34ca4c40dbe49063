#pragma once

#include "platform/files/data_paths.h"
#include "translation/po_file.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kw {

// The context of the speakers' entries in a translation: each speaker is translated once.
inline const QString kSpeakerContext = QStringLiteral("speaker");
// The folder beside "dat" that holds the translations, one "<language>.po" each.
inline const QString kTranslationFolder = QStringLiteral("tl");

// The translated texts of a catalog, as the game plays them: an entry counts when it is
// translated, neither fuzzy nor obsolete. An entry is found by its context and its text as
// written, so an entry made for lines that have changed since is not found and the original
// shows.
class Translation {
 public:
  explicit Translation(QString language, const std::vector<PoEntry>& entries);

  const QString& Language() const { return language_; }
  std::optional<QString> Find(const QString& context, const QString& id) const;
  // The message at `place` ("dat/03:78") whose lines, joined with line ends, are `text`.
  std::optional<QString> Message(const QString& place, const QString& text) const {
    return Find(place, text);
  }
  std::optional<QString> Speaker(const QString& speaker) const {
    return Find(kSpeakerContext, speaker);
  }

 private:
  QString language_;
  QHash<QString, QString> texts_;
};

// The languages the player reads, most wanted first, as gettext takes them: LANGUAGE's list,
// else LC_ALL, LC_MESSAGES or LANG, each also without its territory ("pt_BR" then "pt"), the
// codeset and modifier left out; none for the "C" and "POSIX" locales. `chosen`, the store's
// choice, comes before all.
QStringList PlayerLanguages(const QString& chosen = {});
// Whether a text can be a language's name: letters, digits, "_" and "-", as "pt_BR" or
// "sr-Latn". Nothing else reaches the name of the file looked for.
bool IsLanguageName(const QString& text);
// Whether a language is the one the story is written in: its translation is the story itself.
bool IsOriginalLanguage(const QString& language);

// The translation file of `language` in the data folder, "tl/<language>.po", if there is one.
std::optional<NativePath> FindTranslationFile(const DataFolder& data, const QString& language);
// The file as reports name it: "tl/en.po".
QString TranslationFileShown(const QString& language);

// The translation the player's languages ask for: the first of them that the data folder has a
// file for, unless the original's language comes before it. Its problem, if the file cannot be
// read, is told in `problem`, and there is then none.
struct ChosenTranslation {
  QString language;  // empty when the original is played
  std::optional<Translation> translation;
  std::optional<PoProblem> problem;
};
ChosenTranslation ChooseTranslation(const DataFolder& data, const QStringList& languages);

}  // namespace kw
