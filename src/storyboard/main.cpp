// kw_pellimor-storyboard [--name=NAME] [DATA_FOLDER] OUT_FOLDER
//
// Plays the whole story headless on the virtual clock and writes the game window's picture at
// every message that waits for the player, with index.html showing them in order beside the
// chapter, the line and the message's text. The folder beside the program is played when no
// data folder is given.

#include "menus/assets.h"
#include "platform/caught_error.h"
#include "platform/file_listing.h"
#include "platform/runtime_error.h"
#include "platform/tool_command_line.h"
#include "platform/utf8_locale.h"
#include "settings/play_settings.h"
#include "storyboard/storyboard.h"
#include "translation/translation.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  kw::RunAsUtf8InTheCLocale();
  // Nothing is ever shown: the windows are drawn off the screen, and no sound plays.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kw_pellimor-storyboard"));

  kw::ToolCommandLine line(
      QStringLiteral("Plays the whole story without a screen and writes the game window's "
                     "picture at every message that waits, with an index.html that shows them "
                     "in order."),
      QStringLiteral("The hero's name the player types; %1 by default.").arg(kw::kDefaultHeroName),
      {{QStringLiteral("OUT_FOLDER"), QStringLiteral("Where the pictures and index.html go.")}},
      QStringLiteral("give the folder to write into"));
  const QCommandLineOption language_option(
      QStringLiteral("language"),
      QStringLiteral("Plays the story in the translation tl/LANGUAGE.po; the index shows each "
                     "translated message beside the message as written."),
      QStringLiteral("LANGUAGE"));
  line.parser.addOption(language_option);
  if (!line.Parse(argc, argv)) return 2;
  const QString language = line.parser.value(language_option);
  if (line.parser.isSet(language_option) && !kw::IsLanguageName(language))
    return line.Refuse(QStringLiteral("--language is a language's name, such as en or pt_BR"));
  const kw::DataFolder& data = line.Data();
  const QString out = line.After().front();
  if (!line.DataFolderReadable()) return 2;

  kw::InstallWindowLook();
  // A run-time error stops its chapter's board and is told in the board; the play goes on.
  kw::SetFatalEcho(false);
  kw::CatchRunTimeErrors();
  kw::storyboard::Options options;
  options.hero_name = line.HeroName();
  std::optional<kw::Translation> translation;
  if (!language.isEmpty()) {
    if (!kw::FindTranslationFile(data, language)) {
      kw::PrintLine(stderr, QStringLiteral("kw_pellimor-storyboard: %1: no such translation")
                                .arg(kw::TranslationFileShown(language)));
      return 2;
    }
    kw::ChosenTranslation chosen = kw::ChooseTranslation(data, {language});
    if (chosen.problem) {
      kw::PrintLine(stderr, QStringLiteral("kw_pellimor-storyboard: ") + chosen.problem->Line());
      return 2;
    }
    // The story's own language has nothing to translate: it is played as written.
    translation = std::move(chosen.translation);
    if (translation) options.translation = &*translation;
  }
  std::vector<kw::storyboard::ChapterBoard> boards;
  QString failure;
  const bool written = kw::storyboard::WriteStoryboard(data, out, options, boards, failure);

  int frames = 0, stops = 0;
  for (const kw::storyboard::ChapterBoard& board : boards) {
    frames += static_cast<int>(board.frames.size());
    QString said = QStringLiteral("%1: %2 waiting message%3")
                       .arg(board.file)
                       .arg(board.frames.size())
                       .arg(board.frames.size() == 1 ? QString() : QStringLiteral("s"));
    if (board.stop) {
      ++stops;
      said += QStringLiteral(", then %1").arg(board.stop->what);
      if (!board.stop->where.isEmpty()) said += QStringLiteral(" at ") + board.stop->where;
    }
    kw::PrintLine(stdout, said);
  }
  if (!written) {
    kw::PrintLine(stderr, QStringLiteral("kw_pellimor-storyboard: ") + failure);
    return 2;
  }
  kw::PrintLine(stdout,
                QStringLiteral("%1 pictures and %2/index.html written%3")
                    .arg(frames)
                    .arg(kw::QuoteForReport(out),
                         stops == 0 ? QString()
                                    : QStringLiteral("; %1 %2 stopped with a run-time error")
                                          .arg(stops)
                                          .arg(stops == 1 ? QStringLiteral("chapter")
                                                          : QStringLiteral("chapters"))));
  if (!kw::StandardOutputWritten()) return 2;
  return stops == 0 ? 0 : 1;
}
