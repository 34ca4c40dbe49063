/*
 * Parses the command line shared by the tools that work on a data folder, and keeps track of
 * failed output. The constructor registers the options, Parse checks and splits the arguments, and
 * what it cannot accept goes to Refuse. The write functions keep the first error in
 * g_output_error; StandardOutputWritten reports and clears it, so it belongs after the last
 * output.
 */
#include "platform/tool_command_line.h"

#include "platform/file_listing.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace kw {

namespace {

// The first reason a write on standard output failed; 0 while none has.
int g_output_error = 0;

}  // namespace

void PrintLine(std::FILE* to, const QString& text) {
  // Cleared so that an older error is not taken for the reason; if the failure sets none, EIO
  // stands in.
  errno = 0;
  if ((std::fputs(qUtf8Printable(text), to) == EOF || std::fputc('\n', to) == EOF) &&
      to == stdout && g_output_error == 0)
    g_output_error = errno != 0 ? errno : EIO;
}

void WriteOutput(const QByteArray& bytes) {
  const size_t size = static_cast<size_t>(bytes.size());
  errno = 0;
  if (std::fwrite(bytes.constData(), 1, size, stdout) != size && g_output_error == 0)
    g_output_error = errno != 0 ? errno : EIO;
}

bool StandardOutputWritten() {
  errno = 0;
  // Buffered text may fail only here, for instance on a full disk, although the earlier writes
  // succeeded.
  if (std::fflush(stdout) != 0 && g_output_error == 0) g_output_error = errno != 0 ? errno : EIO;
  // Catches a failed write to stdout that did not go through the functions above.
  if (std::ferror(stdout) && g_output_error == 0) g_output_error = EIO;
  if (g_output_error == 0) return true;
  PrintLine(stderr, QStringLiteral("%1: standard output: %2")
                        .arg(QCoreApplication::applicationName(),
                             QString::fromLocal8Bit(std::strerror(g_output_error))));
  g_output_error = 0;
  std::clearerr(stdout);
  return false;
}

ToolCommandLine::ToolCommandLine(const QString& description, const QString& name_help,
                                 std::vector<Positional> after, QString wrong_count)
    : name_option(QStringLiteral("name"), name_help, QStringLiteral("NAME")),
      after_(std::move(after)),
      wrong_count_(std::move(wrong_count)) {
  QCoreApplication::setApplicationVersion(Version::Text());
  parser.setApplicationDescription(description);
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(name_option);
}

bool ToolCommandLine::Parse(int argc, char** argv) {
  // Positional arguments are registered here rather than in the constructor, because
  // TakeCommandFirst may be called in between and the help lists them in this order.
  if (command_) parser.addPositionalArgument(command_->first, command_->second);
  parser.addPositionalArgument(
      QStringLiteral("DATA_FOLDER"),
      QStringLiteral("The folder that holds dat, img and snd; the program's own by default."),
      QStringLiteral("[DATA_FOLDER]"));
  for (const auto& [name, help] : after_) parser.addPositionalArgument(name, help);
  // Unlike process(), parse() does not exit on an error, so Refuse can tell it; --help and
  // --version must then be handled by hand.
  if (!parser.parse(QCoreApplication::arguments())) {
    // The error names the option as it was given.
    Refuse(QuoteForReport(parser.errorText()));
    return false;
  }
  // Both calls end the program, and they come before the count check so that --help works without
  // the required arguments.
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  QStringList positional = parser.positionalArguments();
  if (command_) {
    if (positional.isEmpty()) {
      Refuse(QStringLiteral("give the command"));
      return false;
    }
    command_value_ = positional.takeFirst();
  }
  const qsizetype after = static_cast<qsizetype>(after_.size());
  // One argument more than after_ needs is the folder: with two required, 2 or 3 are accepted, and
  // with 2 data_ keeps its default.
  if (positional.size() < after || positional.size() > after + 1) {
    Refuse(wrong_count_);
    return false;
  }
  if (positional.size() > after) data_ = DataFolder(NativeArgument(argc, argv, positional.front()));
  // Counted from the end to skip the folder: of three arguments with two required, mid(1) keeps
  // the last two.
  after_values_ = positional.mid(positional.size() - after);
  return true;
}

bool ToolCommandLine::DataFolderReadable() const {
  if (IsFolder(data_.Root()) && CanListFolder(data_.Root())) return true;
  PrintLine(stderr, QStringLiteral("%1: %2: the data folder cannot be read")
                        .arg(QCoreApplication::applicationName(),
                             QuoteForReport(ReadableName(data_.Root()))));
  return false;
}

int ToolCommandLine::Refuse(const QString& what) const {
  PrintLine(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + what);
  PrintLine(stderr, parser.helpText());
  return 2;
}

}  // namespace kw
