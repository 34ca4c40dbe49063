// kw_pellimor-translate extract [DATA_FOLDER] > messages.pot
//
// Writes the template of a translation: every speaker and every message of the story as a
// gettext entry, the message's place ("dat/03:78") as its context. A translation made from it,
// "tl/<language>.po" beside "dat", is played by the game in the player's language.

#include "platform/file_listing.h"
#include "platform/runtime_error.h"
#include "platform/tool_command_line.h"
#include "translation/extract.h"
#include "translation/po_file.h"
#include "translation/story_messages.h"

#include "menus/assets.h"
#include "platform/utf8_locale.h"
#include "port/translated_play.h"
#include "scenario/headless_game.h"
#include "translation/window_words.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  kw::RunAsUtf8InTheCLocale();
  // The windows are made to read their words, never shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kw_pellimor-translate"));

  kw::ToolCommandLine line(
      QStringLiteral("Makes the template of a translation of the story: \"extract\" writes every "
                     "speaker and message as a gettext entry on standard output."),
      QStringLiteral("Not used: the template keeps \"＠\" where the hero's name shows."), {},
      QStringLiteral("give the command and one data folder at most"));
  line.TakeCommandFirst({QStringLiteral("COMMAND"), QStringLiteral("extract")});
  if (!line.Parse(argc, argv)) return 2;
  if (line.Command() != QLatin1String("extract"))
    return line.Refuse(QStringLiteral("the command is extract, not \"%1\"")
                           .arg(kw::QuoteForReport(line.Command())));

  const kw::DataFolder& data = line.Data();
  if (!line.DataFolderReadable()) return 2;
  const QString folder = kw::ReadableName(data.Root());
  const std::vector<kw::StoryMessage> messages = kw::ReadStoryMessages(data);
  if (messages.empty()) {
    kw::PrintLine(stderr, QStringLiteral("kw_pellimor-translate: %1: no chapter holds a message")
                              .arg(kw::QuoteForReport(folder)));
    return 1;
  }
  kw::InstallWindowLook();
  kw::HeadlessGame headless(data);
  std::vector<kw::WindowWords> windows = kw::GameWindowWords(headless.game);
  for (kw::WindowWords& words : kw::PortWindowWords()) windows.push_back(std::move(words));
  QString problem;
  std::fflush(stdout);
  if (!kw::WritePotFile(kw::TemplateEntries(messages, windows), QStringLiteral("kw_pellimor"),
                        QStringLiteral("-"), &problem)) {
    kw::PrintLine(stderr, QStringLiteral("kw_pellimor-translate: ") + problem);
    return 1;
  }
  return kw::StandardOutputWritten() ? 0 : 1;
}
