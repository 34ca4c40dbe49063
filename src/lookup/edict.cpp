/*
 * Indexes a mapped EUC-JP dictionary by byte offsets and decodes a line only when a look-up
 * reaches it. Open() walks the lines, IndexLine() notes where each headword and reading lies, and
 * a sort by bytes readies the keys for binary search. Find() encodes the word to the same bytes,
 * gets its keys from Lines(), parses their lines with ParseEdictLine() and returns the best
 * scored. The keys mean nothing without the bytes_ they were built from, so both are renewed
 * together.
 */
#include "lookup/edict.h"

#include "lookup/kana.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace kw {

namespace {

constexpr const char* kEncoding = "EUC-JP";

// A headword or reading of an EDICT2 line without its markers: 「時計(P)」 is 「時計」.
std::string_view WithoutMarkers(std::string_view key) {
  const size_t mark = key.find('(');
  return mark == std::string_view::npos ? key : key.substr(0, mark);
}

// Takes a leading tag such as "(n)", "(v5r,vi)" or "(2)" off `gloss`; false when there is none.
bool TakeTag(QString& gloss, QString& tag) {
  // From "(n) clock" this leaves "n" in `tag` and "clock" in `gloss`; `gloss` is untouched
  // whenever the answer is false.
  if (!gloss.startsWith(QLatin1Char('('))) return false;
  const qsizetype close = gloss.indexOf(QLatin1Char(')'));
  if (close < 0) return false;
  tag = gloss.mid(1, close - 1);
  // A gloss that begins in words between brackets ("(as) soon as") is no tag.
  if (tag.contains(QLatin1Char(' '))) return false;
  gloss = gloss.mid(close + 1).trimmed();
  return true;
}

// Whether an entry tagged `tags` (its first sense's: "n", "prt", "v5r"...) is of the part of
// speech MeCab names `part` (助詞, 動詞...).
bool PartFits(const QString& part, const QStringList& tags) {
  static const std::pair<const char16_t*, const char*> kParts[] = {
      {u"名詞", "n"},     {u"動詞", "v"},      {u"形容詞", "adj"},
      {u"副詞", "adv"},   {u"助詞", "prt"},    {u"助動詞", "aux"},
      {u"感動詞", "int"}, {u"接続詞", "conj"}, {u"連体詞", "adj-pn"}};
  for (const auto& [name, tag] : kParts) {
    if (part != QStringView(name)) continue;
    // A prefix is enough: "v" accepts "v5r" and "vi".
    for (const QString& t : tags)
      if (t.startsWith(QLatin1String(tag))) return true;
  }
  return false;
}

}  // namespace

EdictEntry ParseEdictLine(const QString& line) {
  EdictEntry entry;
  const qsizetype slash = line.indexOf(QStringLiteral(" /"));
  const QString head = (slash < 0 ? line : line.left(slash)).trimmed();
  const qsizetype open = head.indexOf(QLatin1Char('['));
  // Of several spellings the first one stands for the entry: "A(P);B [x]" gives "A".
  entry.headword = (open < 0 ? head : head.left(open)).trimmed().section(QLatin1Char(';'), 0, 0);
  entry.headword = entry.headword.section(QLatin1Char('('), 0, 0);
  if (open >= 0) {
    entry.reading = head.mid(open + 1, head.indexOf(QLatin1Char(']')) - open - 1);
    entry.reading = entry.reading.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('('), 0, 0);
  }
  if (slash < 0) return entry;
  for (QString gloss : line.mid(slash + 2).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    gloss = gloss.trimmed();
    if (gloss == QLatin1String("(P)")) {
      entry.common = true;
      continue;
    }
    if (gloss.startsWith(QLatin1String("EntL"))) continue;
    // The first gloss begins a sense even without a number, so back() below has one to append to.
    // "(n) (1) clock/watch/(2) meter" gives the tag n and the senses [clock, watch] and [meter].
    bool new_sense = entry.senses.empty();
    QString tag;
    while (TakeTag(gloss, tag)) {
      bool number = false;
      tag.toInt(&number);
      if (number) {
        new_sense = true;
      } else if (entry.senses.empty()) {
        // Tags after the first kept gloss are dropped, since they may belong to a later sense.
        entry.tags += tag.split(QLatin1Char(','));
      }
    }
    if (gloss.isEmpty()) continue;
    if (new_sense) entry.senses.emplace_back();
    entry.senses.back().append(gloss);
  }
  return entry;
}

bool EdictIndex::Open(const QString& path, QString* why) {
  if (!file_.Open(path, why)) return false;
  bytes_ = file_.Bytes();
  keys_.clear();
  // About one headword and one reading a line.
  keys_.reserve(size_t(std::count(bytes_.begin(), bytes_.end(), '\n')) * 2);
  size_t line = 0;
  while (line < bytes_.size()) {
    size_t end = bytes_.find('\n', line);
    if (end == std::string_view::npos) end = bytes_.size();
    IndexLine(line, end);
    line = end + 1;
  }
  std::sort(keys_.begin(), keys_.end(),
            [this](const Key& a, const Key& b) { return KeyText(a) < KeyText(b); });
  return true;
}

void EdictIndex::IndexLine(size_t line, size_t end) {
  // Searching raw bytes for ASCII signs works because no byte of a multi-byte EUC-JP character is
  // below 0x80.
  const std::string_view text = bytes_.substr(line, end - line);
  const size_t senses = text.find(" /");
  // The file's first line describes the file: its headword is blank (full-width spaces).
  if (senses == std::string_view::npos || senses == 0) return;
  std::string_view head = text.substr(0, senses);
  std::string_view readings;
  if (const size_t open = head.find(" ["); open != std::string_view::npos) {
    const size_t close = head.find(']', open);
    readings =
        head.substr(open + 2, (close == std::string_view::npos ? head.size() : close) - open - 2);
    // Cut only after `readings` is taken, as both positions count from the uncut head.
    head = head.substr(0, open);
  }
  const auto add = [&](std::string_view keys, bool reading) {
    while (!keys.empty()) {
      const size_t semicolon = keys.find(';');
      const std::string_view key = WithoutMarkers(keys.substr(0, semicolon));
      // Key::size has 16 bits; a longer key is left out, not cut.
      if (!key.empty() && key.size() < 0x10000)
        keys_.push_back(
            {uint32_t(line), uint32_t(key.data() - bytes_.data()), uint16_t(key.size()), reading});
      if (semicolon == std::string_view::npos) break;
      keys = keys.substr(semicolon + 1);
    }
  };
  add(head, false);
  add(readings, true);
}

std::vector<const EdictIndex::Key*> EdictIndex::Lines(std::string_view key) const {
  // equal_range compares a Key with the text in both orders, so the lambda tells by type which
  // side is which. It relies on Open() having sorted by the same KeyText.
  const auto [first, last] =
      std::equal_range(keys_.begin(), keys_.end(), key, [this](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Key>)
          return KeyText(a) < b;
        else
          return a < KeyText(b);
      });
  std::vector<const Key*> lines;
  for (auto it = first; it != last; ++it) lines.push_back(&*it);
  return lines;
}

std::optional<EdictEntry> EdictIndex::Find(const QString& written, const QString& reading,
                                           const QString& part) const {
  if (written.isEmpty()) return std::nullopt;
  QStringEncoder encode(kEncoding);
  const QByteArray key = encode(written);
  // Known only after the conversion; a word EUC-JP cannot write is not in the file.
  if (encode.hasError()) return std::nullopt;
  std::vector<const Key*> lines;
  for (const Key* k : Lines(std::string_view(key.constData(), size_t(key.size()))))
    if (!k->reading || IsAllKana(written)) lines.push_back(k);
  if (lines.empty()) return std::nullopt;

  std::optional<EdictEntry> best;
  // Below the lowest score, so an entry that fits in nothing but its key can still win. The
  // weights are powers of two, so each outweighs all smaller ones together: the right part of
  // speech alone, 8, beats reading, headword and common mark, 4 + 2 + 1 = 7.
  int best_score = -1;
  for (const Key* k : lines) {
    size_t end = bytes_.find('\n', k->line);
    if (end == std::string_view::npos) end = bytes_.size();
    QStringDecoder decode(kEncoding);
    EdictEntry entry =
        ParseEdictLine(decode(QByteArrayView(bytes_.data() + k->line, qsizetype(end - k->line))));
    // A line of a word written in kana alone reads as it is written.
    const QString read = ToHiragana(entry.reading.isEmpty() ? entry.headword : entry.reading);
    // The word as the dictionary's headword beats a headword found among the readings.
    const int score = (PartFits(part, entry.tags) ? 8 : 0) +
                      (!reading.isEmpty() && read == reading ? 4 : 0) + (!k->reading ? 2 : 0) +
                      (entry.common ? 1 : 0);
    // Strictly greater, so of equal entries the one met first stays.
    if (score > best_score) {
      best_score = score;
      best = std::move(entry);
    }
  }
  return best;
}

}  // namespace kw
