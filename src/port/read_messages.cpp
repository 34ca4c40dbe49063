/*
 * Remembers which messages of each chapter have been read, matched by line number and words. Of()
 * loads a chapter's file on first use; Seen() and Mark() then work on that set in memory, and
 * Flush() writes back the chapters that have new marks and may be written.
 */
#include "port/read_messages.h"

#include "platform/tool_command_line.h"
#include "platform/user_files.h"

#include <QCryptographicHash>

namespace kw {

namespace {

const QByteArray kHeader = "kw_pellimor read messages 1\n";
constexpr qint64 kFileMax = 8 * 1024 * 1024;

// The lines are joined with a break so that where they split counts too. Sixteen hex digits, the
// first 8 bytes of the digest, are kept; Of() refuses a row with a hash of another length.
QString WordsHash(const QStringList& written) {
  const QByteArray words = written.join(QLatin1Char('\n')).toUtf8();
  return QString::fromLatin1(
      QCryptographicHash::hash(words, QCryptographicHash::Sha256).toHex().left(16));
}

}  // namespace

QString ReadMessages::FileName(int chapter) {
  return QStringLiteral("read/%1").arg(chapter, 2, 10, QLatin1Char('0'));
}

ReadMessages::Chapter& ReadMessages::Of(int chapter) {
  const auto found = chapters_.find(chapter);
  if (found != chapters_.end()) return found->second;
  Chapter& c = chapters_[chapter];
  const QString name = FileName(chapter);
  const auto bytes = files_.Read(name, kFileMax);
  if (!bytes) {
    // A file that is there but could not be read must not be overwritten, so only an absent one
    // leaves the chapter writable.
    c.writable = !files_.Exists(name);
    return c;
  }
  // Each line after the header: the message's line number and the hash of its words.
  const QList<QByteArray> rows = bytes->split('\n');
  bool ours = bytes->startsWith(kHeader);
  for (qsizetype i = 1; ours && i < rows.size(); ++i) {
    if (rows[i].isEmpty()) continue;
    const QList<QByteArray> fields = rows[i].split(' ');
    bool number = false;
    const int line = fields.value(0).toInt(&number);
    // One bad row makes the whole file foreign: what was read from it is dropped and Flush()
    // leaves it alone.
    ours = fields.size() == 2 && number && line > 0 && fields[1].size() == 16;
    if (ours) c.seen.emplace(line, QString::fromLatin1(fields[1]));
  }
  if (!ours) {
    c.seen.clear();
    c.writable = false;
    PrintLine(stderr, QStringLiteral("The messages read in %1 are not ours to change; they are "
                                     "kept for this run only.")
                          .arg(files_.Location(name)));
  }
  return c;
}

bool ReadMessages::Seen(int chapter, int line, const QStringList& written) {
  return Of(chapter).seen.count({line, WordsHash(written)}) > 0;
}

void ReadMessages::Mark(int chapter, int line, const QStringList& written) {
  Chapter& c = Of(chapter);
  if (c.seen.emplace(line, WordsHash(written)).second) c.dirty = true;
}

void ReadMessages::Flush() {
  for (auto& [chapter, c] : chapters_) {
    if (!c.dirty || !c.writable) continue;
    // The file is rewritten whole, so it holds the loaded marks as well as the new ones.
    QByteArray bytes = kHeader;
    for (const auto& [line, hash] : c.seen)
      bytes += QByteArray::number(line) + ' ' + hash.toLatin1() + '\n';
    const QString error = files_.Write(FileName(chapter), bytes);
    if (!error.isEmpty()) {
      // Reported once; the marks stay in memory for the run.
      PrintLine(stderr, QStringLiteral("The messages read cannot be kept: %1").arg(error));
      c.writable = false;
    }
    c.dirty = false;
  }
}

}  // namespace kw
