/*
 * Holds a .po translation against the story and the game's windows, and appends what it finds to a
 * Result that already holds the data folder's own check. CheckTranslation finds and reads the file
 * and stops with one error if either fails. CheckWindowWords then measures the windows' words on
 * their controls, and TranslationChecker goes through the entries and counts the messages left
 * over. The Result is input as well as output: its hero_names are the names the messages are laid
 * out with, so they must be filled in beforehand.
 */
#include "check/translation_checks.h"

#include "check/words.h"
#include "scenario/headless_game.h"
#include "scenario/message_window.h"
#include "settings/story.h"
#include "translation/message_layout.h"
#include "translation/po_file.h"
#include "translation/story_messages.h"
#include "translation/translation.h"
#include "translation/window_words.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>

namespace kw::check {

namespace {

// Made for one run of Check. It keeps references to the options and the result, so both must
// outlive it.
class TranslationChecker {
 public:
  TranslationChecker(const TranslationOptions& options, Result& result)
      : options_(options), result_(result), file_(TranslationFileShown(options.language)) {}

  void Check(const std::vector<PoEntry>& entries, const std::vector<StoryMessage>& story) {
    // Points into `story`, which must stay alive and unchanged while Check runs. CheckTranslation
    // passes a temporary, which lasts until the call is over.
    QHash<QString, const StoryMessage*> at_place;
    QSet<QString> speakers;
    for (const StoryMessage& m : story) {
      at_place.insert(m.Place(), &m);
      speakers.insert(m.speaker);
    }
    QSet<QString> translated;
    for (const PoEntry& entry : entries) {
      if (entry.obsolete) continue;
      // A speaker's entry is matched by its msgid alone, since one name serves the whole story. A
      // message's entry is matched by its context, the message's place, and its msgid must then
      // equal the text found there.
      const bool speaker = entry.context == kSpeakerContext;
      // The windows' own words (their contexts are the windows') are no part of the story.
      if (!speaker && !entry.context.startsWith(kChapterFolder + QLatin1Char('/'))) {
        CheckWindowWord(entry);
        continue;
      }
      const StoryMessage* message = speaker ? nullptr : at_place.value(entry.context);
      // For a message, the null test comes first because a place unknown to the story has no text
      // to compare. An entry that fails here is not put in `translated`, so its message is counted
      // as untranslated as well.
      if (speaker ? !speakers.contains(entry.id) : !message || message->Text() != entry.id) {
        Warn(entry, "translation-for-changed-line",
             speaker ? Words::Format(u"no one in the story is called %1; the entry is not used",
                                     {Quoted(Words::Theirs(entry.id))})
             : message
                 ? Words::Format(u"%1 no longer reads as this entry's msgid; the original shows",
                                 {Words::Theirs(entry.context)})
                 : Words::Format(u"%1 holds no message; the entry is not used",
                                 {Words::Theirs(entry.context)}));
        continue;
      }
      // A fuzzy or empty entry gives no report of its own; its message turns up in the count of
      // untranslated ones.
      if (entry.fuzzy || entry.text.isEmpty()) continue;
      // Noted before the checks below, so a message whose translation has a wrong mark count or
      // overflows is not also listed as untranslated.
      if (!speaker) translated.insert(entry.context);
      const qsizetype marks = entry.id.count(kHeroMark), given = entry.text.count(kHeroMark);
      if (marks != given)
        Warn(entry, "translation-hero-mark",
             Words::Format(u"the original of %1 has %2 \"＠\" for the hero's name, the "
                           u"translation %3",
                           {Words::Theirs(speaker ? entry.id : entry.context),
                            QString::number(marks), QString::number(given)}));
      // The length is tested first, so that a text over the limit is never laid out. Speakers'
      // names go through neither test.
      if (!speaker && entry.text.size() > kMostMessageCharacters) {
        Add(entry.line, Severity::kError, "translation-too-long",
            Words::Format(u"the translation of %1 has %2 characters, more than the message area "
                          u"can ever show (%3); the original shows",
                          {Words::Theirs(entry.context), QString::number(entry.text.size()),
                           QString::number(kMostMessageCharacters)}));
      } else if (!speaker) {
        CheckLayout(entry);
      }
    }
    CountUntranslated(story, translated);
  }

 private:
  void CheckLayout(const PoEntry& entry) {
    // Stops at the first name with which the text overflows, so an entry gets one overflow warning
    // at most. That name is told only when it is not the first in the list: a text that fits with
    // the first name but not with the second is reported "with the name" of the second.
    for (const QString& name : result_.hero_names) {
      const LaidOutMessage laid_out = LayOutMessage(WithHeroName(entry.text, name));
      if (laid_out.Fits()) continue;
      const Words with = name == result_.hero_names.front()
                             ? Words()
                             : QStringLiteral(" with the name ") + Words::Theirs(name);
      Words by;
      if (laid_out.RowsOver() > 0)
        by = Words::Format(
            u"by %1 row%2 (%3 rows%4, %5 show)",
            {QString::number(laid_out.RowsOver()),
             laid_out.RowsOver() == 1 ? QString() : QStringLiteral("s"),
             QString::number(laid_out.Rows()), with, QString::number(MessageGrid::kWholeRows)});
      // Both faults can hold at once and are then joined: one row and 12 pixels too many read "by
      // 1 row (...); a word is 12 pixels wider than a row". Without a row fault the "; " is left
      // out.
      if (laid_out.PixelsOver() > 0)
        by = (by.Text().isEmpty() ? Words() : by + QStringLiteral("; ")) +
             Words::Format(u"a word is %1 pixels wider than a row%2",
                           {QString::number(laid_out.PixelsOver()), with});
      Warn(entry, "translation-overflow",
           Words::Format(u"the translation of %1 overflows the message area %2",
                         {Words::Theirs(entry.context), by}));
      return;
    }
  }

  // A window shows its translated words as written; a translator who wrote markup for them
  // meant something the window does not do.
  void CheckWindowWord(const PoEntry& entry) {
    // mightBeRichText is Qt's quick guess from the look of the text, not a parse of it.
    if (entry.fuzzy || !Qt::mightBeRichText(entry.text)) return;
    Add(entry.line, Severity::kError, "translation-markup",
        Words::Format(u"the translation of the window word %1 is markup; the window shows it as "
                      u"written, tags and all",
                      {Quoted(Words::Theirs(entry.id))}));
  }

  // Blank messages need no translation and are left out of both numbers. Of ten messages with two
  // blank and five translated, "3 of 8" is reported.
  void CountUntranslated(const std::vector<StoryMessage>& story, const QSet<QString>& translated) {
    int missing = 0, messages = 0;
    for (const StoryMessage& m : story) {
      if (m.Text().trimmed().isEmpty()) continue;
      ++messages;
      if (translated.contains(m.Place())) continue;
      ++missing;
      // These are placed at the message in its chapter, not in the .po file, and come in addition
      // to the count below.
      if (options_.verbose)
        result_.diagnostics.push_back(
            Diagnostic{m.File(),
                       m.line,
                       0,
                       Severity::kWarning,
                       QStringLiteral("untranslated"),
                       QStringLiteral("no entry of %1 translates it").arg(file_),
                       {}});
    }
    if (missing == 0) return;
    const Words said =
        Words::Format(u"%1 of %2 messages have no translation; they show as written%3",
                      {QString::number(missing), QString::number(messages),
                       options_.verbose ? QString() : QStringLiteral(" (--verbose lists them)")});
    Add(0, Severity::kWarning, "untranslated", said);
  }

  void Warn(const PoEntry& entry, const char* kind, const Words& message) {
    Add(entry.line, Severity::kWarning, kind, message);
  }

  // Places a report in the .po file. Only the line is known, so the column is 1, or 0 when there
  // is no line either.
  void Add(int line, Severity severity, const char* kind, const Words& message) {
    result_.diagnostics.push_back({file_, line, line > 0 ? 1 : 0, severity,
                                   QString::fromLatin1(kind), message.Text(),
                                   message.OutsideParts()});
  }

  const TranslationOptions& options_;
  Result& result_;
  // The translation file's name as reports show it, used both as a place and in the wording of the
  // verbose list.
  QString file_;
};

// Each window's translated words against the size and font of the control that shows them.
void CheckWindowWords(const DataFolder& data, const QString& language,
                      const std::vector<PoEntry>& entries, Result& result) {
  // The game's windows are made here to be measured, which needs the QApplication that main
  // creates when --language is given.
  HeadlessGame headless(data);
  const Translation translation(language, entries);
  const QString file = TranslationFileShown(language);
  for (const ClippedWords& c : ClippedTranslations(headless.game, translation)) {
    int line = 0;
    // Context and msgid are compared together, since the same word may stand in two windows on
    // controls of different widths. If several entries match, the last one gives the line; if none
    // does, the line stays 0 and the report names only the file.
    for (const PoEntry& entry : entries)
      if (!entry.obsolete && entry.context == c.context && entry.id == c.id) line = entry.line;
    const Words said = Words::Format(
        u"the translation of %1 in %2 needs %3 pixels; its control shows %4, so "
        u"it is cut off",
        {Quoted(Words::Theirs(c.id)), Words::Theirs(c.context), QString::number(c.needed),
         QString::number(c.width)});
    result.diagnostics.push_back({file, line, line > 0 ? 1 : 0, Severity::kWarning,
                                  QStringLiteral("translation-clipped"), said.Text(),
                                  said.OutsideParts()});
  }
}

}  // namespace

void CheckTranslation(const DataFolder& data, const TranslationOptions& options, Result& result) {
  const QString file = TranslationFileShown(options.language);
  const std::optional<NativePath> path = FindTranslationFile(data, options.language);
  // Without a file there are no entries to check, so this one error stands for the whole
  // translation and the untranslated messages are not counted.
  if (!path) {
    result.diagnostics.push_back({file,
                                  0,
                                  0,
                                  Severity::kError,
                                  QStringLiteral("missing-translation"),
                                  QStringLiteral("no such file; the translation into this "
                                                 "language would be the original"),
                                  {}});
    return;
  }
  const PoRead read = ReadPoFile(*path, file);
  // Nothing is checked once reading has met a problem, so no entry is judged from a file that was
  // not read to the end.
  if (read.problem) {
    // The library's words may quote the file (a header, a line of it): they are the file's.
    const Words said =
        Words::Theirs(read.problem->message) + QStringLiteral("; the game plays the original");
    result.diagnostics.push_back({file, read.problem->line, read.problem->column, Severity::kError,
                                  QStringLiteral("unreadable-translation"), said.Text(),
                                  said.OutsideParts()});
    return;
  }
  // Reports are kept in the order they are added, so the clipped window words come before the
  // entries' own reports, whatever their lines in the file.
  CheckWindowWords(data, options.language, read.entries, result);
  TranslationChecker(options, result).Check(read.entries, ReadStoryMessages(data));
}

}  // namespace kw::check
