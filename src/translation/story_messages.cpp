/*
 * Chapters are walked in number order and their files read line by line, each message line
 * becoming a StoryMessage with its speaker, text and line number. A chapter that has no file or
 * won't open is passed over. The place strings built here are also the contexts TranslatedMessages
 * looks texts up by, so changing their form loses every message's translation.
 */
#include "translation/story_messages.h"

#include "platform/text/text_file.h"
#include "scenario/commands.h"
#include "scenario/message_window.h"
#include "settings/story.h"

namespace kw {

QString ChapterFileShown(int chapter) {
  return kChapterFolder + QLatin1Char('/') + ChapterFileName(chapter);
}

QString MessagePlace(int chapter, int line) {
  return QStringLiteral("%1:%2").arg(ChapterFileShown(chapter)).arg(line);
}

QString StoryMessage::File() const {
  return ChapterFileShown(chapter);
}

QString StoryMessage::Place() const {
  return MessagePlace(chapter, line);
}

std::vector<StoryMessage> ReadStoryMessages(const DataFolder& data) {
  std::vector<StoryMessage> messages;
  for (int chapter = 0; chapter < kChapterCount; ++chapter) {
    const std::optional<NativePath> path = FindChapterFile(data, chapter);
    SequentialFile file;
    if (!path || !file.Open(*path)) continue;
    while (!file.Eof()) {
      const QString line = file.LineInput();
      const Command* command = FindCommand(line);
      // "8,1" has three characters and is passed over here; from "8,1,A,x" the next step hands on
      // "1,A,x".
      if (!command || command->argument != ArgumentKind::kPayload || line.size() < 4) continue;
      QStringList fields = MessageFields(line.mid(2));
      if (fields.isEmpty()) continue;
      StoryMessage message;
      message.chapter = chapter;
      message.line = file.LineNumber();
      // Takes the speaker out of the fields, so that what moves into `lines` is the text alone.
      message.speaker = fields.takeFirst();
      message.lines = std::move(fields);
      messages.push_back(std::move(message));
    }
    file.Close();
  }
  return messages;
}

}  // namespace kw
