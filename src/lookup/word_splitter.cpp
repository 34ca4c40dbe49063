#include "lookup/word_splitter.h"

#include "lookup/kana.h"
#include "lookup/mecab_library.h"

#include <QByteArray>
#include <QStringList>

namespace kw {

namespace {

// The IPADIC columns of a word's feature.
enum Column { kPart = 0, kClass = 1, kBase = 6, kReading = 7 };

struct Node {
  QString written;
  QStringList feature;
  int start;

  QString At(int column) const {
    const QString value = column < feature.size() ? feature[column] : QString();
    return value == QLatin1String("*") ? QString() : value;
  }
  bool Is(const char* part) const { return At(kPart) == QString::fromUtf8(part); }
  bool Of(const char* word_class) const { return At(kClass) == QString::fromUtf8(word_class); }
  QString Reading() const {
    const QString reading = At(kReading);
    if (!reading.isEmpty()) return ToHiragana(reading);
    // A word the dictionary lacks is read as written when it is written in kana.
    return IsAllKana(written) ? ToHiragana(written) : QString();
  }
};

// Whether `node` inflects the verb or adjective before it and so belongs to its word: an
// auxiliary (た, ます, ない), the て that joins the next verb, or a verb that only helps
// (いる in 鳴っている, れる).
bool Inflects(const Node& node) {
  if (node.Is("助動詞")) return true;
  if (node.Is("助詞") && node.Of("接続助詞"))
    return node.written == QStringLiteral("て") || node.written == QStringLiteral("で");
  if (node.Is("動詞")) return node.Of("非自立") || node.Of("接尾");
  return false;
}

bool Inflectable(const Node& node) {
  return node.Is("動詞") || node.Is("形容詞");
}

}  // namespace

WordSplitter::WordSplitter(const MecabLibrary& library, mecab_t* mecab)
    : library_(library), mecab_(mecab) {}

WordSplitter::~WordSplitter() {
  library_.destroy(mecab_);
}

std::unique_ptr<WordSplitter> WordSplitter::Open(const QString& folder, QString* why) {
  QString reason;
  const MecabLibrary* library = LoadMecabLibrary(&reason);
  if (!library) {
    if (why) *why = reason;
    return nullptr;
  }
  // MeCab's settings file names a dictionary of its own, which may be another encoding's: an
  // empty one stands in, and the dictionary is named here.
  const QByteArray arguments = "-r /dev/null -d " + folder.toLocal8Bit();
  mecab_t* mecab = library->create(arguments.constData());
  if (!mecab) {
    if (why)
      *why = QStringLiteral("MeCab cannot open its dictionary %1: %2")
                 .arg(folder, QString::fromUtf8(library->error(nullptr)));
    return nullptr;
  }
  return std::unique_ptr<WordSplitter>(new WordSplitter(*library, mecab));
}

std::vector<Word> WordSplitter::Split(const QString& text, const QString& hero_name) const {
  std::vector<Word> words;
  int from = 0;
  while (from < text.size()) {
    const int at = hero_name.isEmpty() ? -1 : int(text.indexOf(hero_name, from));
    const int end = at < 0 ? int(text.size()) : at;
    if (end > from) SplitPiece(text.mid(from, end - from), from, words);
    if (at < 0) break;
    words.push_back({at, int(hero_name.size()), hero_name, {}, hero_name, true, false});
    from = at + int(hero_name.size());
  }
  return words;
}

void WordSplitter::SplitPiece(const QString& text, int start, std::vector<Word>& words) const {
  const QByteArray bytes = text.toUtf8();
  // Where each byte of the text stands in UTF-16 units.
  std::vector<int> unit_at(size_t(bytes.size()) + 1, int(text.size()));
  {
    int byte = 0;
    for (int unit = 0; unit < text.size(); ++unit) {
      const char32_t c = text[unit].isHighSurrogate() && unit + 1 < text.size()
                             ? QChar::surrogateToUcs4(text[unit], text[unit + 1])
                             : text[unit].unicode();
      const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
      for (int i = 0; i < size && byte < bytes.size(); ++i) unit_at[size_t(byte++)] = unit;
      if (c >= 0x10000) ++unit;
    }
  }
  const MecabNode* node = library_.parse_to_node(mecab_, bytes.constData(), size_t(bytes.size()));
  bool joinable = false;
  for (; node; node = node->next) {
    if (node->stat == kMecabBeginNode || node->stat == kMecabEndNode || node->length == 0) continue;
    const auto offset = size_t(node->surface - bytes.constData());
    const int first = unit_at[offset];
    const int last = unit_at[offset + node->length];
    const Node n{text.mid(first, last - first),
                 QString::fromUtf8(node->feature).split(QLatin1Char(',')), first};
    if (joinable && Inflects(n)) {
      Word& word = words.back();
      word.length = start + last - word.start;
      word.written = text.mid(word.start - start, word.length);
      word.reading += n.Reading();
      continue;
    }
    const QString base = n.At(kBase);
    words.push_back({start + first, last - first, n.written, n.Reading(),
                     base.isEmpty() ? n.written : base, false, n.Is("記号"), n.At(kPart)});
    joinable = Inflectable(n);
  }
}

int WordAt(const std::vector<Word>& words, int position) {
  for (size_t i = 0; i < words.size(); ++i)
    if (position >= words[i].start && position < words[i].start + words[i].length) return int(i);
  return -1;
}

}  // namespace kw
