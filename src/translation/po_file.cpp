#include "translation/po_file.h"

#include "platform/runtime_error.h"
#include "platform/tool_command_line.h"
#include "translation/gettext_library.h"

#include <QFile>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kw {

namespace {

// The bundled story's translation is some 50 KiB; a catalog of many times any story is none.
constexpr qint64 kMaxCatalogBytes = qint64(16) << 20;

// The library, once ReadPoFile or WritePotFile has found that it loads.
const GettextLibrary& Lib() {
  return *LoadGettextLibrary(nullptr);
}

// The gettext library tells its problems to callbacks that carry no context; one reading or
// writing runs at a time, so the first problem of the current one is kept here.
std::optional<PoProblem>* g_problem = nullptr;

int FromLibrary(size_t number) {
  // The library gives (size_t)(-1) for a line or column it does not know.
  return number == static_cast<size_t>(-1) || number > INT32_MAX ? 0 : static_cast<int>(number);
}

void TellProblem(int /*severity*/, po_message_t /*message*/, const char* filename, size_t line,
                 size_t column, int /*multiline*/, const char* text) {
  // A warning is a problem too: a translation the library had to guess about is not played.
  if (!g_problem || g_problem->has_value()) return;
  *g_problem = PoProblem{filename ? QFile::decodeName(filename) : QString(), FromLibrary(line),
                         FromLibrary(column), QString::fromUtf8(text).trimmed()};
}

void TellProblemPair(int severity, po_message_t message1, const char* filename1, size_t line1,
                     size_t column1, int multiline1, const char* text1, po_message_t, const char*,
                     size_t, size_t, int, const char* /*text2*/) {
  TellProblem(severity, message1, filename1, line1, column1, multiline1, text1);
}

const po_xerror_handler kHandler{&TellProblem, &TellProblemPair};

// Keeps the first problem of one call into the library.
class ProblemWatch {
 public:
  explicit ProblemWatch(std::optional<PoProblem>& problem) { g_problem = &problem; }
  ~ProblemWatch() { g_problem = nullptr; }
  ProblemWatch(const ProblemWatch&) = delete;
  ProblemWatch& operator=(const ProblemWatch&) = delete;
};

struct FileFree {
  void operator()(po_file_t file) const { Lib().file_free(file); }
};
using File = std::unique_ptr<std::remove_pointer_t<po_file_t>, FileFree>;

struct IteratorFree {
  void operator()(po_message_iterator_t it) const { Lib().message_iterator_free(it); }
};
using Iterator = std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, IteratorFree>;

QString Text(const char* text) {
  return text ? QString::fromUtf8(text) : QString();
}

// The character set a header names, lower case; empty when it names none.
QString HeaderCharset(const char* header) {
  if (!header) return {};
  char* field = Lib().header_field(header, "Content-Type");
  if (!field) return {};
  const QString type = QString::fromUtf8(field).toLower();
  std::free(field);
  const qsizetype at = type.indexOf(QLatin1String("charset="));
  return at < 0 ? QString() : type.mid(at + 8).trimmed();
}

QByteArray Utf8(const QString& text) {
  return text.toUtf8();
}

// The header of a template: what translation tools fill in, left for them to fill.
QByteArray TemplateHeader(const QString& project) {
  return Utf8(QStringLiteral("Project-Id-Version: %1\n"
                             "Report-Msgid-Bugs-To: \n"
                             "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
                             "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
                             "Language-Team: LANGUAGE <LL@li.org>\n"
                             "Language: \n"
                             "MIME-Version: 1.0\n"
                             "Content-Type: text/plain; charset=UTF-8\n"
                             "Content-Transfer-Encoding: 8bit\n")
                  .arg(project));
}

// The gettext library tells no entry's place in its file, so the lines of the contexts are
// found here: each "msgctxt" that begins a line, in order, with the line of the msgstr that
// follows it. Only the quoted context is read, with the quoted lines that continue it (as msgcat
// and Poedit wrap a long one); the entries themselves are the library's.
struct ContextLine {
  QString context;
  int msgstr_line = 0;
};

QString Unquoted(QByteArrayView quoted) {
  QByteArray text;
  for (qsizetype i = 0; i < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') break;
    if (c == '\\' && i + 1 < quoted.size()) {
      c = quoted[++i];
      if (c == 'n') c = '\n';
      if (c == 't') c = '\t';
    }
    text += c;
  }
  return QString::fromUtf8(text);
}

std::vector<ContextLine> ContextLines(const NativePath& path) {
  std::vector<ContextLine> found;
  QFile file(QFile::decodeName(path));
  if (!file.open(QIODevice::ReadOnly)) return found;
  int number = 0;
  bool awaiting_msgstr = false;
  bool in_context = false;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    ++number;
    if (in_context && line.startsWith('"')) {
      found.back().context += Unquoted(QByteArrayView(line).sliced(1));
      continue;
    }
    in_context = false;
    if (line.startsWith("msgctxt \"")) {
      found.push_back({Unquoted(QByteArrayView(line).sliced(9)), 0});
      awaiting_msgstr = true;
      in_context = true;
    } else if (awaiting_msgstr && line.startsWith("msgstr")) {
      found.back().msgstr_line = number;
      awaiting_msgstr = false;
    }
  }
  return found;
}

// Gives each entry with a context the line found for it, matching the two lists in file order.
void PlaceEntries(std::vector<PoEntry>& entries, const std::vector<ContextLine>& lines) {
  size_t next = 0;
  for (PoEntry& entry : entries) {
    if (entry.obsolete || entry.context.isEmpty()) continue;
    for (size_t i = next; i < lines.size(); ++i) {
      if (lines[i].context != entry.context) continue;
      entry.line = lines[i].msgstr_line;
      next = i + 1;
      break;
    }
  }
}

// Why a catalog is not read at all: it is no regular file, or larger than any translation of
// the story, and reading it whole would hold up the title.
QString CatalogObstacle(const NativePath& path) {
  struct stat st {};
  if (stat(path.constData(), &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a file");
  if (st.st_size > kMaxCatalogBytes)
    return QStringLiteral("it is %1 bytes, more than the %2 MiB a translation may hold")
        .arg(st.st_size)
        .arg(kMaxCatalogBytes >> 20);
  return {};
}

// Whether the escape after the backslash at `at` stands for a NUL: an octal (up to three digits)
// or a hexadecimal number that is 0.
bool EscapesNul(QByteArrayView line, qsizetype at) {
  const bool hex = at + 1 < line.size() && line[at + 1] == 'x';
  qsizetype i = at + (hex ? 2 : 1);
  int digits = 0;
  bool zero = true;
  for (; i < line.size() && (hex || digits < 3); ++i, ++digits) {
    const char c = line[i];
    const bool digit =
        hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
    if (!digit) break;
    zero = zero && c == '0';
  }
  return digits > 0 && zero;
}

// The first line of the file that writes a NUL into a quoted text; none if none does.
std::optional<int> LineWithNul(const NativePath& path) {
  QFile file(QFile::decodeName(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  int number = 0;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    ++number;
    if (line.trimmed().startsWith('#')) continue;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else if (quoted && line[i] == '\\') {
        if (EscapesNul(line, i)) return number;
        ++i;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

QString PoProblem::Line() const {
  QString place = file;
  if (line > 0) place += QStringLiteral(":%1").arg(line);
  if (line > 0 && column > 0) place += QStringLiteral(":%1").arg(column);
  // The library's words quote the file: a header's escape sequences, a bad line whole.
  return QStringLiteral("%1: %2").arg(place, QuoteForReport(message));
}

PoRead ReadPoFile(const NativePath& path, const QString& shown_name) {
  PoRead read;
  QString why;
  if (!LoadGettextLibrary(&why)) {
    read.problem = PoProblem{shown_name, 0, 0, why};
    return read;
  }
  if (QString obstacle = CatalogObstacle(path); !obstacle.isEmpty()) {
    read.problem = PoProblem{shown_name, 0, 0, obstacle};
    return read;
  }
  File file;
  {
    ProblemWatch watch(read.problem);
    file.reset(Lib().file_read(path.constData(), &kHandler));
  }
  if (!file && !read.problem)
    read.problem = PoProblem{shown_name, 0, 0, QStringLiteral("cannot be read")};
  if (read.problem) {
    read.problem->file = shown_name;
    return read;
  }
  const QString charset = HeaderCharset(Lib().file_domain_header(file.get(), nullptr));
  if (!charset.isEmpty() && charset != QLatin1String("utf-8") &&
      charset != QLatin1String("ascii") && charset != QLatin1String("us-ascii")) {
    read.problem = PoProblem{shown_name, 0, 0,
                             QStringLiteral("the header names the character set \"%1\"; "
                                            "translations are read as UTF-8")
                                 .arg(charset)};
    return read;
  }
  const Iterator it(Lib().message_iterator(file.get(), nullptr));
  while (po_message_t message = Lib().next_message(it.get())) {
    PoEntry entry;
    entry.context = Text(Lib().message_msgctxt(message));
    entry.id = Text(Lib().message_msgid(message));
    if (entry.id.isEmpty() && entry.context.isEmpty()) continue;  // the header
    entry.text = Text(Lib().message_msgstr(message));
    entry.fuzzy = Lib().message_is_fuzzy(message) != 0;
    entry.obsolete = Lib().message_is_obsolete(message) != 0;
    read.entries.push_back(std::move(entry));
  }
  PlaceEntries(read.entries, ContextLines(path));
  // The library ends a text at a NUL written as "\0", and what follows it would be lost
  // without a word.
  if (const std::optional<int> line = LineWithNul(path)) {
    read.entries.clear();
    read.problem = PoProblem{shown_name, *line, 0,
                             QStringLiteral("a text holds a NUL (\\0), which would cut it short")};
  }
  return read;
}

bool WritePotFile(const std::vector<PotEntry>& entries, const QString& project,
                  const QString& file_name, QString* problem) {
  QString why;
  if (!LoadGettextLibrary(&why)) {
    if (problem) *problem = why;
    return false;
  }
  const File file(Lib().file_create());
  {
    const Iterator it(Lib().message_iterator(file.get(), nullptr));
    po_message_t header = Lib().message_create();
    Lib().message_set_msgid(header, "");
    Lib().message_set_msgstr(header, TemplateHeader(project).constData());
    Lib().message_set_fuzzy(header, 1);
    Lib().message_insert(it.get(), header);
    for (const PotEntry& entry : entries) {
      po_message_t message = Lib().message_create();
      if (!entry.context.isEmpty())
        Lib().message_set_msgctxt(message, Utf8(entry.context).constData());
      Lib().message_set_msgid(message, Utf8(entry.id).constData());
      Lib().message_set_msgstr(message, "");
      if (!entry.comments.isEmpty())
        Lib().message_set_extracted_comments(
            message, Utf8(entry.comments.join(QLatin1Char('\n')) + QLatin1Char('\n')).constData());
      for (const PotEntry::Reference& ref : entry.references)
        Lib().message_add_filepos(message, Utf8(ref.file).constData(),
                                  static_cast<size_t>(ref.line));
      Lib().message_insert(it.get(), message);
    }
  }
  // The library tells no failed write on standard output: the template is made in a file of its
  // own and copied there by the caller's stdio, whose failures the program sees.
  const bool to_stdout = file_name == QLatin1String("-");
  QTemporaryFile made;
  if (to_stdout && !made.open()) {
    if (problem) *problem = made.errorString();
    return false;
  }
  std::optional<PoProblem> found;
  {
    ProblemWatch watch(found);
    const QString written = to_stdout ? made.fileName() : file_name;
    Lib().file_write(file.get(), QFile::encodeName(written).constData(), &kHandler);
  }
  if (found) {
    if (problem) *problem = found->message;
    return false;
  }
  if (to_stdout) WriteOutput(made.readAll());
  return true;
}

}  // namespace kw
