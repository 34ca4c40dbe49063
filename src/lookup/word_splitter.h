#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace kw {

struct MecabLibrary;
struct mecab_t;

// A word of a message as the splitter finds it.
struct Word {
  // Where it stands in the text split, in UTF-16 units.
  int start = 0;
  int length = 0;
  QString written;
  // In hiragana; empty when the dictionary does not know how it is read.
  QString reading;
  // The dictionary form: 「鳴る」 for 「鳴った」; the written form when it is not inflected.
  QString base;
  // The hero's name as the player typed it: a name, not a word to look up.
  bool name = false;
  // Punctuation and other symbols, which have nothing to look up.
  bool symbol = false;
  // The part of speech, as MeCab names it (名詞, 動詞, 助詞...); empty for a name.
  QString part = {};

  bool Inflected() const { return base != written; }
  bool LooksUp() const { return !name && !symbol; }
};

// Splits messages into words with MeCab and the IPADIC dictionary: each word with its reading
// and its dictionary form, an inflected verb or adjective together with the endings that inflect
// it (「鳴った」 is one word, not 「鳴っ」 and 「た」).
class WordSplitter {
 public:
  // The dictionary of Debian's mecab-ipadic-utf8.
  static constexpr const char* kIpadicFolder = "/var/lib/mecab/dic/ipadic-utf8";

  // Opens MeCab with the dictionary in `folder`; null, with the reason in `why`, when the library
  // or the dictionary cannot be loaded.
  static std::unique_ptr<WordSplitter> Open(const QString& folder, QString* why);
  ~WordSplitter();

  // The words of `text`, in order; blanks between them are in none. Every stretch that is
  // `hero_name` (when it is not empty) is one word, a name.
  std::vector<Word> Split(const QString& text, const QString& hero_name = {}) const;

 private:
  WordSplitter(const MecabLibrary& library, mecab_t* mecab);
  void SplitPiece(const QString& text, int start, std::vector<Word>& words) const;

  const MecabLibrary& library_;
  mecab_t* mecab_;
};

// The word that covers `position` of the text, as an index into `words`; -1 when none does.
int WordAt(const std::vector<Word>& words, int position);

}  // namespace kw
