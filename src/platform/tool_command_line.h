#pragma once

#include "platform/data_paths.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace kw {

// One line of a program's output on `to`, in UTF-8.
void PrintLine(std::FILE* to, const QString& text);

// Bytes of a program's output on standard output, as they are.
void WriteOutput(const QByteArray& bytes);

// Whether everything the program wrote on standard output has reached it. When it has not (a
// full disk, a closed pipe), says why on standard error as "<program>: standard output: <why>",
// once; the program then ends with the status of a failure.
bool StandardOutputWritten();

// The command line that the programs running the game's code over a data folder share: --help,
// --version, --name=NAME for the hero's name, options of their own, then an optional
// DATA_FOLDER (the program's own folder when none is given) and the arguments of their own. A
// command line that cannot be used is told as "<program>: <what>", then the help; the program
// then ends with status 2.
class ToolCommandLine {
 public:
  using Positional = std::pair<QString, QString>;  // name and help
  // `after` are the positional arguments that follow DATA_FOLDER, all of which must be given;
  // `wrong_count` tells a command line with too many or too few.
  ToolCommandLine(const QString& description, const QString& name_help,
                  std::vector<Positional> after, QString wrong_count);

  // A program of several commands takes the command first, before DATA_FOLDER; call before
  // Parse.
  void TakeCommandFirst(Positional command) { command_ = std::move(command); }

  QCommandLineParser parser;
  const QCommandLineOption name_option;

  // Parses the application's arguments; --help and --version end the program there. False when
  // the command line cannot be used, which has then been told.
  bool Parse(int argc, char** argv);
  // Tells why the command line cannot be used; the status to end with.
  int Refuse(const QString& what) const;
  // Whether the data folder can be read; when it cannot, tells so as
  // "<program>: <folder>: the data folder cannot be read", the name quoted as reports quote it.
  bool DataFolderReadable() const;

  // What the arguments give, once parsed.
  const DataFolder& Data() const { return data_; }
  QString HeroName() const { return parser.value(name_option); }
  const QStringList& After() const { return after_values_; }
  // The command given first, when the program takes one.
  const QString& Command() const { return command_value_; }

 private:
  std::vector<Positional> after_;
  std::optional<Positional> command_;
  QString command_value_;
  QString wrong_count_;
  DataFolder data_ = DataFolder::OfProgram();
  QStringList after_values_;
};

}  // namespace kw
