/*
 * Builds the template's entries from the story's messages and the windows' words. One pass over
 * the messages gathers speakers and texts in two lists, since a speaker's entry keeps collecting
 * places until the last message. The texts are then moved behind the speakers, and the window
 * words are added at the end.
 */
#include "translation/extract.h"

#include "settings/story.h"
#include "translation/translation.h"

#include <QHash>
#include <QSet>

namespace kw {

namespace {

const QString kHeroNote =
    QStringLiteral("\"＠\" stands for the hero's name; keep one for each in the translation.");

PotEntry::Reference ReferenceOf(const StoryMessage& message) {
  return {message.File(), message.line};
}

}  // namespace

std::vector<PotEntry> TemplateEntries(const std::vector<StoryMessage>& messages,
                                      const std::vector<WindowWords>& windows) {
  std::vector<PotEntry> speakers;
  // An index, not a pointer, because the vector may move its entries as it grows. A speaker met in
  // the first and third message gets one entry with two references.
  QHash<QString, size_t> speaker_entry;
  std::vector<PotEntry> texts;
  for (const StoryMessage& message : messages) {
    if (!message.speaker.isEmpty()) {
      auto it = speaker_entry.find(message.speaker);
      if (it == speaker_entry.end()) {
        it = speaker_entry.insert(message.speaker, speakers.size());
        PotEntry entry{kSpeakerContext,
                       message.speaker,
                       {QStringLiteral("A speaker's name, shown above the message.")},
                       {}};
        if (message.speaker.contains(kHeroMark)) entry.comments.append(kHeroNote);
        speakers.push_back(std::move(entry));
      }
      // Runs before the check for blank text, so a message without text still counts as a place of
      // its speaker.
      speakers[*it].references.push_back(ReferenceOf(message));
    }
    const QString text = message.Text();
    if (text.trimmed().isEmpty()) continue;
    PotEntry entry{message.Place(), text, {}, {ReferenceOf(message)}};
    if (!message.speaker.isEmpty())
      entry.comments.append(QStringLiteral("speaker: ") + message.speaker);
    if (text.contains(kHeroMark)) entry.comments.append(kHeroNote);
    texts.push_back(std::move(entry));
  }
  speakers.insert(speakers.end(), std::make_move_iterator(texts.begin()),
                  std::make_move_iterator(texts.end()));
  // A word repeated under one context is entered once; under two contexts it gives two entries.
  // U+0004 is the separator gettext itself puts between context and msgid.
  QSet<QString> seen;
  for (const WindowWords& window : windows) {
    for (const QString& word : window.words) {
      if (seen.contains(window.context + QChar(0x04) + word)) continue;
      seen.insert(window.context + QChar(0x04) + word);
      speakers.push_back({window.context,
                          word,
                          {QStringLiteral("A word of the window %1.").arg(window.context)},
                          {}});
    }
  }
  return speakers;
}

}  // namespace kw
