#include "port/resume.h"

#include "game.h"
#include "platform/data_paths.h"
#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "platform/widgets.h"
#include "scenario/commands.h"
#include "scenario/form1.h"
#include "scenario/message_window.h"
#include "settings/numbers.h"
#include "settings/play_settings.h"
#include "settings/stored_keys.h"
#include "settings/story.h"
#include "window_look.h"

#include <QCryptographicHash>

namespace kw {

namespace {

constexpr std::array<const StoredKey*, 3> kPlaceKeys = {&kResumeChapter, &kResumeLine,
                                                        &kResumeCheck};

// The check of a place is a SHA-256 of the chapter's lines up to it, each in UTF-8 and ended by a
// line feed.
void AddToCheck(QCryptographicHash& hash, const QString& line) {
  hash.addData(line.toUtf8());
  hash.addData(QByteArrayView("\n"));
}

// A number the port wrote: plain digits, nothing else.
std::optional<int> Digits(const QString& text) {
  if (text.isEmpty() || text.size() > 6) return std::nullopt;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  return text.toInt();
}

}  // namespace

std::optional<KeptPlace> ReadKeptPlace(const SettingsStore& store) {
  const auto chapter = Digits(ReadStored(store, kResumeChapter));
  const auto line = Digits(ReadStored(store, kResumeLine));
  const QString check = ReadStored(store, kResumeCheck);
  if (!chapter || !line || *chapter >= kChapterCount || *line < 1 || check.isEmpty())
    return std::nullopt;
  return KeptPlace{*chapter, *line, check};
}

void WriteKeptPlace(SettingsStore& store, const KeptPlace& place) {
  // One write of the store's file for the three; in a store that writes them one by one, the
  // check comes last, so a place caught half written fails its check and is forgotten.
  store.WriteAll(kStoreApp, kResumeSection,
                 {{kResumeChapter.Key(), IntegerText(place.chapter)},
                  {kResumeLine.Key(), IntegerText(place.line)},
                  {kResumeCheck.Key(), place.check}});
}

void DropKeptPlace(SettingsStore& store) {
  bool kept = false;
  for (const StoredKey* key : kPlaceKeys) kept = kept || !ReadStored(store, *key).isEmpty();
  if (!kept) return;
  for (const StoredKey* key : kPlaceKeys) WriteStored(store, *key, QString());
}

std::optional<ChapterLines> ReadChapterLines(const DataFolder& data, int chapter, int line) {
  const auto path = FindChapterFile(data, chapter);
  SequentialFile file;
  if (!path || !file.Open(*path)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  ChapterLines lines;
  for (int n = 1; n <= line; ++n) {
    if (file.Eof()) return std::nullopt;
    lines.last = file.LineInput();
    const Command* command = FindCommand(lines.last);
    if (n < line && command && command->catch_up == CatchUp::kName) lines.names_hero = true;
    AddToCheck(hash, lines.last);
  }
  lines.check = QString::fromLatin1(hash.result().toHex());
  return lines;
}

// The file open at the line read last, and the hash of the lines up to it.
struct RunningCheck::Reading {
  SequentialFile file;
  QCryptographicHash hash{QCryptographicHash::Sha256};
  int line = 0;
};

RunningCheck::RunningCheck(const DataFolder& data) : data_(data) {}

RunningCheck::~RunningCheck() = default;

void RunningCheck::Open(int chapter) {
  chapter_ = chapter;
  reading_.reset();
}

std::optional<QString> RunningCheck::UpTo(int line) {
  if (chapter_ < 0 || line < 1) return std::nullopt;
  // A line before the one reached starts the reading over.
  if (reading_ && reading_->line > line) reading_.reset();
  if (!reading_) {
    const auto path = FindChapterFile(data_, chapter_);
    reading_ = std::make_unique<Reading>();
    if (!path || !reading_->file.Open(*path)) {
      reading_.reset();
      return std::nullopt;
    }
  }
  Reading& r = *reading_;
  while (r.line < line) {
    if (r.file.Eof()) return std::nullopt;
    AddToCheck(r.hash, r.file.LineInput());
    ++r.line;
  }
  return QString::fromLatin1(r.hash.result().toHex());
}

QString Resume::Question(const QString& speaker, const QString& first_line) {
  // A row or a hero's name of any length is quoted shortened, as the error report quotes, so the
  // box stays a box on the screen.
  QString quote = QuoteForReport(first_line);
  if (!speaker.isEmpty())
    quote = QuoteForReport(speaker) + QStringLiteral("「") + quote + QStringLiteral("」");
  return kAsked + QStringLiteral("\n\n") + quote;
}

const QString Resume::kAsked = QStringLiteral("前回の続きから読みますか？");

Resume::Resume(Form1& window, Game& game) : window_(window), game_(game), check_(game.sys.data) {}

int Resume::ChapterOpened(int chapter) {
  chapter_ = chapter;
  line_ = 0;
  check_.Open(chapter);
  const auto place = ReadKeptPlace(game_.sys.store);
  kept_ = place;
  earlier_.reset();
  if (place && place->chapter != chapter) earlier_ = place;
  if (!place || place->chapter != chapter) return 0;
  // The chapter's file must still read as it did up to the kept message.
  const auto lines = ReadChapterLines(game_.sys.data, chapter, place->line);
  const Command* command = lines ? FindCommand(lines->last) : nullptr;
  if (!lines || lines->check != place->check || !command || !IsWaitingMessage(*command)) {
    DropKeptPlace(game_.sys.store);
    kept_.reset();
    return 0;
  }
  // The message as it will read: named on the way there, the hero has the name the player gave.
  const QString name =
      lines->names_hero ? ReadCharaName(game_.sys.store) : game_.settings.chara_Name;
  if (!Ask(lines->last, name)) {
    DropKeptPlace(game_.sys.store);
    kept_.reset();
    return 0;
  }
  line_ = place->line;
  return place->line;
}

void Resume::ChapterOpenedAt(int chapter) {
  chapter_ = chapter;
  // The place is kept once the message there waits: going back to a message that goes on keeps
  // the next one that waits.
  line_ = 0;
  check_.Open(chapter);
  kept_ = ReadKeptPlace(game_.sys.store);
  earlier_.reset();
  if (kept_ && kept_->chapter != chapter) earlier_ = kept_;
}

bool Resume::Ask(const QString& message_line, const QString& hero_name) {
  // The line is a message the game has shown before, so it reads as it did then.
  const MessageParts m = ReadMessage(message_line.mid(2), hero_name);
  const QString speaker = m.fields.value(0);
  const QString first = m.fields.value(1);
  const auto box = MakeQuestionBox(kGameTitle, Question(speaker, first),
                                   /*yes_by_default=*/true, &window_);
  game_.sys.clock.ShowModal(*box);
  return IsYes(*box);
}

void Resume::MessageShown(const ShownMessage& message, bool skipped) {
  if (!message.waits || message.caught_up) return;
  line_ = message.line;
  if (!skipped) Keep(line_);
}

void Resume::SkipStopped() {
  Keep(line_);
}

void Resume::Keep(int line) {
  if (chapter_ < 0 || line <= 0) return;
  if (kept_ && kept_->chapter == chapter_ && kept_->line == line) return;
  const auto check = check_.UpTo(line);
  if (!check) return;
  const KeptPlace place{chapter_, line, *check};
  WriteKeptPlace(game_.sys.store, place);
  kept_ = place;
}

void Resume::ChapterEnded(int chapter) {
  chapter_ = -1;
  line_ = 0;
  const auto place = ReadKeptPlace(game_.sys.store);
  if (place && place->chapter == chapter) {
    // The place of another chapter, kept when this one opened, is kept again.
    if (earlier_) {
      WriteKeptPlace(game_.sys.store, *earlier_);
    } else {
      DropKeptPlace(game_.sys.store);
    }
  }
  kept_.reset();
  earlier_.reset();
}

void Resume::WindowClosing() {
  // Kept already when the message began to wait.
  Keep(line_);
}

}  // namespace kw
