/*
 * Goes through a data folder's chapters as the game would, without a window: each scenario line is
 * matched to its command, its argument goes through the game's own conversions and name lookups,
 * and what would end the game or go astray becomes a diagnostic. The chapters run in order and
 * mark the files they use; the search for unused pictures and sounds must therefore come last. The
 * current file and line are members that Report reads, so they are set before anything is
 * reported. The sprite list in force and the surfaces it filled carry over from line to line and
 * chapter to chapter.
 */
#include "check/checker.h"

#include "check/command_words.h"
#include "check/file_table.h"
#include "check/message_checks.h"
#include "check/reporter.h"
#include "check/words.h"
#include "platform/caught_error.h"
#include "platform/file_listing.h"
#include "platform/picture.h"
#include "platform/runtime_error.h"
#include "platform/text_file.h"
#include "scenario/commands.h"
#include "settings/numbers.h"
#include "settings/play_settings.h"
#include "settings/story.h"
#include "stage/module1.h"
#include "stage/stage.h"
#include "stage/stage_globals.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace kw::check {

namespace {

// The argument of a line begins after the code and its separator.
constexpr int kArgumentColumn = 3;
// Both limits are taken from the stage's own arrays, so they follow if those are resized.
constexpr int kSpriteCodes = std::tuple_size_v<decltype(StageGlobals::sprite_Code)>;
constexpr int kCharacterSurfaces = std::tuple_size_v<decltype(Stage::chara)>;

// Holds the state of one pass over one folder. The private base lets it pass itself to
// CheckMessage as the receiver of reports, while callers see only the constructor and Run.
class Checker final : private Reporter {
 public:
  // Keeps a reference to the data folder, not a copy, so the folder must outlive the checker.
  Checker(const DataFolder& data, const Options& options) : data_(data), files_(data) {
    PlaySettings new_game;
    ResetSettings(new_game);
    // The game takes a sound command's argument only while sound is on; a new game has it on.
    sound_on_ = new_game.snd_Use == 1;
    // The default name is put in first and a second one only if it is neither blank nor the same,
    // so no message is counted twice with one name.
    result_.hero_names << kDefaultHeroName;
    if (!IsBlankName(options.hero_name) && options.hero_name != kDefaultHeroName)
      result_.hero_names << options.hero_name;
  }

  // Good for one call per Checker: counts, diagnostics and marks pile up in members and nothing
  // resets them.
  Result Run() {
    // A folder that exists but cannot be listed stops here too; otherwise each chapter would be
    // reported as missing and hide the real cause.
    if (!IsFolder(data_.Root()) || !CanListFolder(data_.Root())) {
      result_.readable = false;
      result_.unreadable_reason = IsFolder(data_.Root())
                                      ? QStringLiteral("the folder cannot be read")
                                      : QStringLiteral("there is no such folder");
      return result_;
    }
    for (int chapter = 0; chapter < kChapterCount; ++chapter) CheckChapter(chapter);
    CheckUnusedFiles();
    // The sets hold paths, so a picture named a hundred times, or by two names that lead to one
    // path, counts once.
    result_.pictures = static_cast<int>(pictures_.size());
    result_.sounds = static_cast<int>(sounds_.size());
    return result_;
  }

 private:
  // The character picture that a sprite command put into one of the game window's surfaces.
  struct Loaded {
    int16_t code;
    QString where;  // "dat/00:3"
  };

  QString Where() const { return file_ + QLatin1Char(':') + QString::number(line_); }
  // Cuts off the root and the slash after it: with the root "/data" (5 characters),
  // "/data/img/back09" is cut at 6 and leaves "img/back09". The path must lie below the root.
  Words Relative(const NativePath& path) const {
    return Words::Theirs(ReadableName(path.mid(data_.Root().size() + 1)));
  }

  // Takes the place from file_ and line_ as they are at the call; the caller gives only the
  // column.
  void Report(Severity severity, int column, const char* kind, const Words& message) override {
    result_.diagnostics.push_back({file_, line_, column, severity, QString::fromLatin1(kind),
                                   message.Text(), message.OutsideParts()});
  }

  // --- Files -----------------------------------------------------------------------------------

  // What the author may have meant by a name that is not found: the same name with an
  // extension, or without the one it has.
  Words Hint(const QString& folder, const QString& name) const {
    // Tried in this order and the first that exists is named: with back09.bmp and back09.png both
    // there, the hint for "back09" speaks of the .bmp.
    static const char* const kExtensions[] = {".bmp", ".jpg", ".jpeg", ".gif", ".ico",
                                              ".png", ".wav", ".ogg",  ".txt"};
    auto file_name = [](const NativePath& path) {
      return Words::Theirs(ReadableName(path.mid(path.lastIndexOf('/') + 1)));
    };
    for (const char* extension : kExtensions)
      if (const auto found = files_.Find(folder, name + QLatin1String(extension)))
        return Words::Format(u" (%1 exists: a name is used without its extension)",
                             {file_name(*found)});
    // The other way round: "back09.bmp" is looked up as "back09". The dot must not be the first
    // character, which would leave an empty name, and must come after the last backslash: in
    // "a.b\c" it belongs to a folder, so nothing is cut.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot > name.lastIndexOf(QLatin1Char('\\')))
      if (const auto found = files_.Find(folder, name.left(dot)))
        return Words::Format(u" (%1 exists: the name is used with an extension the file has not)",
                             {file_name(*found)});
    return {};
  }

  // Warns of a name that is found only by the rules that a Windows copy of the data needs.
  void NoteHowFound(const DataFolder::Found& found, const QString& folder, const QString& name,
                    int column) {
    // A name found exactly as written has none of these flags and needs no warning.
    if (!found.shift_jis && !found.other_case && !found.trimmed) return;
    const Words display = Display(folder, name);
    if (found.shift_jis)
      Warning(column, "name-in-shift-jis",
              Words::Format(u"%1 is found only by its Shift_JIS bytes (%2): the file's name is "
                            u"not UTF-8",
                            {display, Relative(found.path)}));
    else if (found.other_case)
      Warning(column, "name-in-other-case",
              Words::Format(u"%1 is found only in another letter case, as %2",
                            {display, Relative(found.path)}));
    // Stands apart from the two tests above, so a name can be warned of both for its letter case
    // and for its trailing blanks.
    if (found.trimmed)
      Warning(column, "name-with-trailing-blanks",
              Words::Format(u"%1 is found only without the blanks and dots at its end, which "
                            u"Windows drops",
                            {Quoted(display)}));
  }

  // Reports a missing or unreadable picture at each reference to it, while the costly work of
  // marking and loading is done once. `what` is only the wording that opens the message.
  void CheckPicture(const QString& what, const QString& name, int column) {
    const QString& folder = kPictureFolder;
    // A reference into the table, not a copy: what is set in it below is what the next use of the
    // same name finds.
    FileTable::Named& named = files_.Look(folder, name);
    if (!named.found) {
      Error(column, "missing-picture",
            Words::Format(u"%1 %2 not found", {what, Display(folder, name)}) + Hint(folder, name));
      return;
    }
    const NativePath& path = named.found->path;
    NoteHowFound(*named.found, folder, name, column);
    if (!named.counted) {
      named.counted = true;
      MarkUsed(path);
      pictures_.insert(path);
      // Two names of one file read it once.
      auto readable = readable_.find(path);
      // `counted` belongs to a name and readable_ to a path, so a second spelling that reaches the
      // same file takes the stored answer instead of loading the picture again.
      if (readable == readable_.end())
        readable = readable_.emplace(path, ReadPicture(path) != nullptr).first;
      named.readable = readable->second;
    }
    // Outside the block above on purpose: the second and later references to a broken picture are
    // errors too.
    if (!named.readable)
      Error(column, "unreadable-picture",
            Words::Format(u"%1 %2 cannot be read as a picture", {what, Display(folder, name)}));
  }

  // Unlike a picture, a missing sound is only a warning, since the game has a default to play. The
  // file is looked up and counted but its contents are not read.
  void CheckSound(const QString& name, int column) {
    const QString& folder = kSoundFolder;
    FileTable::Named& named = files_.Look(folder, name);
    if (!named.found) {
      Warning(
          column, "missing-sound",
          Words::Format(u"sound %1 not found: the default sound plays", {Display(folder, name)}) +
              Hint(folder, name));
      return;
    }
    NoteHowFound(*named.found, folder, name, column);
    if (!named.counted) {
      named.counted = true;
      MarkUsed(named.found->path);
      sounds_.insert(named.found->path);
    }
  }

  void MarkUsed(const NativePath& path) {
    if (const auto id = IdentityOf(path)) used_.insert(*id);
  }

  // Compares by file identity, not by path, what is on disk with what the chapters marked. Each
  // report needs its own file_, which is overwritten here, and line_ 0 because the problem is the
  // file's as a whole.
  void CheckUnusedFiles() {
    line_ = 0;
    std::vector<QByteArray> folders;
    // The names are compared in lower case, so on a disk that tells case apart both "IMG" and
    // "img" are gone through.
    for (const QByteArray& folder : FolderEntries(data_.Root()))
      if (QString::fromLatin1(folder.toLower()) == kPictureFolder ||
          QString::fromLatin1(folder.toLower()) == kSoundFolder)
        folders.push_back(folder);
    for (const QByteArray& relative : FilesUnder(data_.Root(), folders)) {
      const auto id = IdentityOf(data_.Root() + '/' + relative);
      if (id && used_.count(*id)) continue;
      file_ = ReadableName(relative);
      Warning(0, "unused-file", QStringLiteral("no chapter uses this file"));
    }
  }

  // --- Chapters and lines ----------------------------------------------------------------------

  void CheckChapter(int chapter) {
    // Remembered for CheckCharacter, which compares it with the chapter of the last sprite list.
    chapter_ = chapter;
    const QString folder = kChapterFolder;
    const QString name = ChapterFileName(chapter);
    const Words display = Display(folder, name);
    file_ = folder + QLatin1Char('/') + name;
    line_ = 0;
    // Stays valid while the lines below add names to the table, since its entries do not move.
    const auto& found = files_.Look(folder, name).found;
    if (!found) {
      Error(0, "missing-scenario",
            Words::Format(u"scenario %1 not found", {display}) + Hint(folder, name));
      return;
    }
    NoteHowFound(*found, folder, name, 0);
    SequentialFile file;
    if (!file.Open(found->path)) {
      Error(0, "unreadable-scenario", Words::Format(u"scenario %1 cannot be read", {display}));
      return;
    }
    // Counted only once the file is open, so missing and unreadable chapters are left out of the
    // total.
    ++result_.chapters;
    // An empty file never enters the loop; without this flag it would be reported for a missing
    // line end.
    bool any_line = false;
    while (!file.Eof()) {
      any_line = true;
      const QString text = file.LineInput();
      line_ = file.LineNumber();
      ++result_.lines;
      // Marks where this line's reports begin, so that the sort below leaves those of earlier
      // lines alone. The checks do not report from left to right: a bad character at column 9 is
      // noted before a missing picture at column 3, and the sort swaps them. Being stable, it
      // keeps reports at one column in the order they were made.
      const size_t first = result_.diagnostics.size();
      CheckLine(text);
      std::stable_sort(result_.diagnostics.begin() + static_cast<std::ptrdiff_t>(first),
                       result_.diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
                         return a.column < b.column;
                       });
    }
    // Every line of a scenario ends with CR LF; a file cut short, by a conversion that stopped
    // halfway or a copy that broke off, ends in the middle of a line.
    if (any_line && !file.LineEnded())
      Warning(0, "no-line-end",
              QStringLiteral("the last line has no line end: the file may have been cut short"));
  }

  // Reports undecodable characters for any line, comments included, then sends a command's
  // argument to the check for its kind. Only the first bad character gets a place; the message
  // gives the number of them.
  void CheckLine(const QString& line) {
    if (const qsizetype bad = line.indexOf(QChar::ReplacementCharacter); bad >= 0)
      Warning(static_cast<int>(bad) + 1, "invalid-shift-jis",
              QStringLiteral("bytes that are not valid Shift_JIS: the game reads %1 here")
                  .arg(line.count(QChar::ReplacementCharacter) == 1
                           ? QStringLiteral("a character it cannot show")
                           : QStringLiteral("%1 characters it cannot show")
                                 .arg(line.count(QChar::ReplacementCharacter))));

    // A line without a command is a comment to the game, so the worst it can earn here is a
    // warning that a command may have been meant.
    const Command* command = FindCommand(line);
    if (!command) {
      if (const auto meant = MeantCode(line))
        Warning(1, "comment-like-command",
                Words::Format(u"the line begins with %1, which is no command code, so the game "
                              u"skips it as a comment; the command is %2",
                              {Quoted(Words::Theirs(line.left(1))), Quoted(QString(*meant))}));
      return;
    }
    if (command->argument == ArgumentKind::kNone) return;
    // With sound off the argument is not looked at, so even a missing one goes unreported.
    if (command->argument == ArgumentKind::kSoundName && !sound_on_) return;
    // Catches a code standing alone. A code with its separator and nothing more passes, and its
    // empty argument is judged by the check for its kind, at column 3.
    if (line.size() < 2) {
      Error(2, "no-argument",
            Words::Format(u"%1 needs an argument: a separator and %2 must follow the code",
                          {Quoted(Words::Theirs(line)), ArgumentWanted(command->argument)}));
      return;
    }
    // Columns count from 1 and string positions from 0, so column 3 is position 2.
    const QString argument = line.mid(kArgumentColumn - 1);
    switch (command->argument) {
      case ArgumentKind::kPauseSeconds:
        CheckPause(argument);
        break;
      case ArgumentKind::kBackgroundNumber:
        CheckBackground(argument);
        break;
      case ArgumentKind::kEventPictureNumber:
        CheckEventPicture(argument);
        break;
      case ArgumentKind::kCharacterCode:
        CheckCharacterCommand(argument);
        break;
      case ArgumentKind::kSoundName:
        CheckSound(argument, kArgumentColumn);
        break;
      case ArgumentKind::kPayload:
        CheckMessage(argument, kArgumentColumn, result_.hero_names, *this);
        break;
      case ArgumentKind::kSpriteList:
        CheckSpriteList(argument);
        break;
      case ArgumentKind::kNone:
        break;
    }
  }

  // The text converted as the game converts it; a report at `column` when it is no number.
  std::optional<int16_t> Number(const QString& text, int column, const QString& what) {
    // Runs the game's own conversion and turns its run-time error into a diagnostic, so what
    // counts as a number is settled in one place. An empty result means the error is already
    // reported, and callers just stop.
    try {
      return CInt16(text);
    } catch (const CaughtError& e) {
      qsizetype blanks = 0;
      while (blanks < text.size() &&
             (text[blanks] == QLatin1Char(' ') || text[blanks] == QLatin1Char('\t')))
        ++blanks;
      // Points at the first character that is not a blank: for "  x" at column 3 the report goes
      // to column 5. Text of blanks alone has no such character and is reported at its start.
      const int at = column + static_cast<int>(blanks < text.size() ? blanks : 0);
      if (e.report.kind == ErrorKind::Overflow)
        Error(at, "out-of-16-bits",
              Words::Format(u"%1 %2 is outside 16 bits (-32768 to 32767)",
                            {what, Words::Theirs(text.trimmed())}));
      else if (text.trimmed().isEmpty())
        Error(at, "not-a-number", QStringLiteral("%1 is missing: no number is given").arg(what));
      else
        Error(at, "not-a-number",
              Words::Format(u"%1 %2 is not a number", {what, Quoted(Words::Theirs(text))}));
      return std::nullopt;
    }
  }

  // The absolute value as the game takes it; -32768 has none in 16 bits.
  std::optional<int16_t> Magnitude(int16_t n, int column, const QString& what) {
    try {
      return Abs16(n);
    } catch (const CaughtError&) {
      Error(column, "out-of-16-bits",
            QStringLiteral("%1 %2 has no positive counterpart in 16 bits").arg(what).arg(n));
      return std::nullopt;
    }
  }

  void CheckPause(const QString& argument) {
    const int at = kArgumentColumn;
    const auto seconds = Number(argument, at, QStringLiteral("the pause"));
    if (!seconds) return;
    // Called only to see whether it fails; the interval itself is not needed.
    try {
      PauseInterval(*seconds);
    } catch (const CaughtError&) {
      Error(at, "pause-too-long",
            QStringLiteral("a pause of %1 s is past the 32 s that the pause timer holds")
                .arg(*seconds));
      return;
    }
    // Zero and negative pauses do not end the game, hence a warning and not an error.
    if (*seconds <= 0)
      Warning(at, "pause-ends-at-once",
              QStringLiteral("a pause of %1 s ends at once").arg(*seconds));
  }

  void CheckBackground(const QString& argument) {
    const int at = kArgumentColumn;
    const auto n = Number(argument, at, QStringLiteral("the background number"));
    if (!n) return;
    // Some numbers may have no picture; then there is nothing to look up.
    if (const auto picture = Stage::BackgroundPicture(*n))
      CheckPicture(QStringLiteral("background picture"), *picture, at);
  }

  void CheckEventPicture(const QString& argument) {
    const int at = kArgumentColumn;
    const QString what = QStringLiteral("the event picture number");
    const auto n = Number(argument, at, what);
    // The stage takes the picture of the number's absolute value, which -32768 has not.
    if (!n || !Magnitude(*n, at, what)) return;
    // The signed number is passed on; Magnitude above served only to rule out a value the stage
    // could not take.
    if (const auto picture = Stage::EventPicture(*n))
      CheckPicture(QStringLiteral("event picture"), *picture, at);
  }

  void CheckCharacterCommand(const QString& argument) {
    const int at = kArgumentColumn;
    const auto n = Number(argument, at, QStringLiteral("the sprite code"));
    if (!n) return;
    const auto character = Magnitude(*n, at, QStringLiteral("the sprite code"));
    // The sign is dropped before the lookup, so -5 is checked as character 5. Code 0 is not looked
    // up in the list.
    if (character && *character > 0) CheckCharacter(*character, at);
  }

  // --- Sprites ---------------------------------------------------------------------------------

  void CheckSpriteList(const QString& argument) {
    const QStringList items = SpriteListItems(argument);
    std::vector<int16_t> codes;
    bool whole = true;
    // Follows each item's place in the line: the items "12", "" and "7" begin at columns 3, 6 and
    // 7, each step being the item's length plus one for the comma.
    int column = kArgumentColumn;
    for (qsizetype i = 0; i < items.size(); ++i) {
      const QString& item = items[i];
      // True for one item only, the first past the limit, so a long list gets a single report of
      // its length. The items after it are still checked for bad numbers and missing pictures.
      if (i == kSpriteCodes) {
        Error(column, "too-many-sprites",
              QStringLiteral("a sprite list of %1 codes: the game holds %2, and ends at this one")
                  .arg(items.size())
                  .arg(kSpriteCodes));
        whole = false;
      }
      std::optional<int16_t> code;
      // Kept apart from Number so that a stray comma gets its own kind of report instead of
      // "not-a-number".
      if (item.trimmed().isEmpty()) {
        try {
          code = Abs16(CInt16(item));
        } catch (const CaughtError&) {
          Error(column, "empty-sprite-item",
                QStringLiteral("an empty item in the sprite list (a doubled or trailing comma) "
                               "is not a number"));
        }
      } else if (const auto n = Number(item, column, QStringLiteral("the sprite code"))) {
        code = Magnitude(*n, column, QStringLiteral("the sprite code"));
      }
      if (code) {
        codes.push_back(*code);
        CheckPicture(QStringLiteral("character picture"), files_.SpriteName(*code), column);
      } else {
        // One bad item spoils the list: it is not taken over below, though the remaining items are
        // still checked.
        whole = false;
      }
      column += static_cast<int>(item.size()) + 1;
    }
    list_chapter_ = chapter_;
    list_where_ = Where();
    // After a list that ends the game, what it would have loaded is a guess: characters are
    // looked up again only after the next list.
    list_known_ = whole;
    if (!whole) return;
    // The index of the last code, not their number: three codes give 2. Surfaces past it keep what
    // an earlier list loaded: after "5,6,7" and then "8", surface 0 holds 8 while 1 and 2 still
    // hold 6 and 7.
    globals_.sprite_Last = static_cast<int16_t>(codes.size() - 1);
    for (size_t i = 0; i < codes.size(); ++i) {
      globals_.sprite_Code[i] = codes[i];
      chara_[i] = Loaded{codes[i], list_where_};
    }
  }

  void CheckCharacter(int16_t code, int column) {
    if (!list_known_) return;
    // A slot past sprite_Last means that the code is not in the list in force.
    const int16_t i = SpriteSlot(globals_, code);
    if (i > globals_.sprite_Last) {
      // The slot may lie past the last surface, so it is tested against the array before chara_ is
      // read; it may also hold a picture left over from a longer list, which the message then
      // names with its origin.
      QString holds = QStringLiteral("no picture, so nothing is painted");
      if (i < kCharacterSurfaces && chara_[i])
        holds = QStringLiteral("the picture of code %1 (img\\%2) from %3")
                    .arg(chara_[i]->code)
                    .arg(SpriteFileName(chara_[i]->code), chara_[i]->where);
      const QString list = list_where_.isEmpty() ? QStringLiteral("no sprite list yet")
                                                 : QStringLiteral("the list of ") + list_where_;
      Warning(column, "not-in-sprite-list",
              QStringLiteral("character %1 is not in the sprite list in force (%2): the slot "
                             "paints what chara(%3) holds, %4")
                  .arg(code)
                  .arg(list, QString::number(i), holds));
    } else if (chapter_ > 0 && list_chapter_ != chapter_) {
      // The chapter select opens a new game window, whose character surfaces are empty.
      Warning(column, "sprite-list-of-earlier-chapter",
              QStringLiteral("character %1 comes from the sprite list of %2: replayed from the "
                             "chapter select, the chapter starts without its picture, so nothing "
                             "is painted")
                  .arg(code)
                  .arg(list_where_));
    }
  }

  const DataFolder& data_;
  // Mutable because Hint is const, yet its lookups add entries.
  mutable FileTable files_;  // a table of what was looked up, filled as the check goes
  bool sound_on_ = true;
  Result result_;

  // Where the checker is.
  int chapter_ = 0;
  QString file_;
  int line_ = 0;

  // The stage's program-wide values as the sprite lists leave them, and what each character
  // surface was given; a new game starts with all of them empty.
  StageGlobals globals_;
  std::array<std::optional<Loaded>, kCharacterSurfaces> chara_{};
  // True from the start, so a character named before any list is looked up in the empty globals
  // and not passed over.
  bool list_known_ = true;
  // Matches no chapter, as they count from 0.
  int list_chapter_ = -1;
  QString list_where_;

  // The files that chapters use, by identity: a file used through a link to it, or through a
  // linked folder, is used under its own name too.
  std::set<FileIdentity> used_;
  std::set<NativePath> pictures_, sounds_;
  // Whether the picture at a path could be loaded, by path, shared by the names that lead to it.
  std::map<NativePath, bool> readable_;
};

}  // namespace

int Result::Errors() const {
  return static_cast<int>(
      std::count_if(diagnostics.begin(), diagnostics.end(),
                    [](const Diagnostic& d) { return d.severity == Severity::kError; }));
}

// Whatever is not an error is a warning, as Severity has just these two values.
int Result::Warnings() const {
  return static_cast<int>(diagnostics.size()) - Errors();
}

// A fresh Checker for each call, so no marks or sprite lists pass from one check to the next.
Result CheckDataFolder(const DataFolder& data, const Options& options) {
  return Checker(data, options).Run();
}

}  // namespace kw::check
