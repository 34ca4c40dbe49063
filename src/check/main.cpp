// kw_pellimor-check [--name=NAME] [--format=text|json] [DATA_FOLDER]
//
// Checks a data folder (dat, img, snd) with the game's own reader, conversions and lookups, and
// reports what playing it would meet, as compilers report: "dat/03:17:3: error: ...". The
// folder beside the program is checked when none is given. Names from the folder and text from
// the command line are quoted as run-time error reports quote them; JSON gives them as they are.

#include "check/checker.h"
#include "check/report.h"
#include "check/translation_checks.h"
#include "menus/assets.h"
#include "platform/errors/caught_error.h"
#include "platform/errors/runtime_error.h"
#include "platform/files/file_listing.h"
#include "platform/gdi/fonts.h"
#include "platform/text/utf8_locale.h"
#include "platform/tool_command_line.h"
#include "translation/translation.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  kw::RunAsUtf8InTheCLocale();
  // A translation is laid out with the game's fonts, which need a screen; none is ever shown,
  // and without --language none is made.
  bool lays_out = false;
  for (int i = 1; i < argc; ++i)
    lays_out = lays_out || std::strncmp(argv[i], "--language", 10) == 0;
  if (lays_out) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows are made headless to measure their translated words.
  const std::unique_ptr<QCoreApplication> app(lays_out ? new QApplication(argc, argv)
                                                       : new QCoreApplication(argc, argv));
  QCoreApplication::setApplicationName(QStringLiteral("kw_pellimor-check"));

  kw::ToolCommandLine line(
      QStringLiteral("Checks the game's data as the game reads it, without playing it: every "
                     "error that would end the game and every line that would not show as "
                     "written."),
      QStringLiteral("Counts the hero's name (\"＠\") as NAME, besides the default name."), {},
      QStringLiteral("one data folder at most"));
  const QCommandLineOption format_option(QStringLiteral("format"),
                                         QStringLiteral("text (the default) or json."),
                                         QStringLiteral("FORMAT"), QStringLiteral("text"));
  line.parser.addOption(format_option);
  const QCommandLineOption language_option(
      QStringLiteral("language"),
      QStringLiteral("Also checks the translation tl/LANGUAGE.po: what overflows the message "
                     "area, the hero's marks, entries for lines that changed, the windows' words "
                     "their controls cut off, what is left untranslated."),
      QStringLiteral("LANGUAGE"));
  const QCommandLineOption verbose_option(
      QStringLiteral("verbose"),
      QStringLiteral("With --language, lists each message no entry translates."));
  line.parser.addOption(language_option);
  line.parser.addOption(verbose_option);
  if (!line.Parse(argc, argv)) return 2;
  const QString language = line.parser.value(language_option);
  if (line.parser.isSet(language_option) && !kw::IsLanguageName(language))
    return line.Refuse(QStringLiteral("--language is a language's name, such as en or pt_BR"));
  const QString format = line.parser.value(format_option);
  if (format != QLatin1String("text") && format != QLatin1String("json"))
    return line.Refuse(QStringLiteral("--format is text or json"));

  const kw::DataFolder& data = line.Data();
  const QString folder = kw::ReadableName(data.Root());

  // The game's own code ends the process at a run-time error; here each one is caught, told in
  // the checker's words and the checking goes on.
  kw::SetFatalEcho(false);
  kw::CatchRunTimeErrors();
  kw::check::Options options;
  options.hero_name = line.HeroName();
  kw::check::Result result = kw::check::CheckDataFolder(data, options);
  if (result.readable && !language.isEmpty()) {
    kw::InstallWindowLook();
    kw::check::CheckTranslation(data, {language, line.parser.isSet(verbose_option)}, result);
  }

  if (format == QLatin1String("json")) {
    kw::WriteOutput(kw::check::ToJson(result, folder));
  } else if (!result.readable) {
    kw::PrintLine(stderr, QStringLiteral("kw_pellimor-check: %1: %2")
                              .arg(kw::QuoteForReport(folder), kw::check::Summary(result)));
  } else {
    for (const kw::check::Diagnostic& d : result.diagnostics)
      kw::PrintLine(stdout, kw::check::FormatDiagnostic(d));
    kw::PrintLine(stdout, kw::check::Summary(result));
  }
  // A report cut short by a full disk is no report.
  if (!kw::StandardOutputWritten()) return 2;
  return kw::check::ExitStatus(result);
}
