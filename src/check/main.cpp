// kw_pellimor-check [--name=NAME] [--format=text|json] [DATA_FOLDER]
//
// Checks a data folder (dat, img, snd) with the game's own reader, conversions and lookups, and
// reports what playing it would meet, as compilers report: "dat/03:17:3: error: ...". The
// folder beside the program is checked when none is given. Names from the folder and text from
// the command line are quoted as run-time error reports quote them; JSON gives them as they are.

#include "check/checker.h"
#include "check/report.h"
#include "platform/caught_error.h"
#include "platform/file_listing.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

void Print(std::FILE* to, const QString& text) {
  std::fputs(qUtf8Printable(text), to);
  std::fputc('\n', to);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kw_pellimor-check"));
  QCoreApplication::setApplicationVersion(kw::Version::Text());

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Checks the game's data as the game reads it, without playing it: every error that would "
      "end the game and every line that would not show as written."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption name_option(
      QStringLiteral("name"),
      QStringLiteral("Counts the hero's name (\"＠\") as NAME, besides the default name."),
      QStringLiteral("NAME"));
  const QCommandLineOption format_option(QStringLiteral("format"),
                                         QStringLiteral("text (the default) or json."),
                                         QStringLiteral("FORMAT"), QStringLiteral("text"));
  parser.addOption(name_option);
  parser.addOption(format_option);
  parser.addPositionalArgument(
      QStringLiteral("DATA_FOLDER"),
      QStringLiteral("The folder that holds dat, img and snd; the program's own by default."),
      QStringLiteral("[DATA_FOLDER]"));
  if (!parser.parse(QCoreApplication::arguments())) {
    // The error names the option as it was given.
    Print(stderr, QStringLiteral("kw_pellimor-check: ") + kw::QuoteForReport(parser.errorText()));
    Print(stderr, parser.helpText());
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  const QString format = parser.value(format_option);
  const QStringList positional = parser.positionalArguments();
  if ((format != QLatin1String("text") && format != QLatin1String("json")) ||
      positional.size() > 1) {
    Print(stderr, QStringLiteral("kw_pellimor-check: ") +
                      (positional.size() > 1 ? QStringLiteral("one data folder at most")
                                             : QStringLiteral("--format is text or json")));
    Print(stderr, parser.helpText());
    return 2;
  }

  const kw::DataFolder data =
      positional.isEmpty() ? kw::DataFolder::OfProgram()
                           : kw::DataFolder(kw::NativeArgument(argc, argv, positional.front()));
  const QString folder = kw::ReadableName(data.Root());

  // The game's own code ends the process at a run-time error; here each one is caught, told in
  // the checker's words and the checking goes on.
  kw::SetFatalEcho(false);
  kw::CatchRunTimeErrors();
  kw::check::Options options;
  options.hero_name = parser.value(name_option);
  const kw::check::Result result = kw::check::CheckDataFolder(data, options);

  if (format == QLatin1String("json")) {
    std::fputs(kw::check::ToJson(result, folder).constData(), stdout);
  } else if (!result.readable) {
    Print(stderr, QStringLiteral("kw_pellimor-check: %1: %2")
                      .arg(kw::QuoteForReport(folder), kw::check::Summary(result)));
  } else {
    for (const kw::check::Diagnostic& d : result.diagnostics)
      Print(stdout, kw::check::FormatDiagnostic(d));
    Print(stdout, kw::check::Summary(result));
  }
  std::fflush(stdout);
  return kw::check::ExitStatus(result);
}
