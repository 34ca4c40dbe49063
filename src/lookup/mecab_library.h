#pragma once

#include <QString>

namespace kw {

// The parts of MeCab's C interface (libmecab2, version 0.996) that the word splitter uses. The
// library is loaded the first time a message is split, so a game that never looks a word up
// never maps it.
struct MecabNode {
  MecabNode* prev;
  MecabNode* next;
  MecabNode* enext;
  MecabNode* bnext;
  void* rpath;
  void* lpath;
  // The word's bytes in the text given, not ended by a zero; `length` of them.
  const char* surface;
  // The dictionary's columns, parted by commas: for IPADIC the part of speech and its three
  // finer classes, the inflection's kind and form, the dictionary form, the reading and the
  // pronunciation.
  const char* feature;
  unsigned int id;
  unsigned short length;
  // The word's length with the blanks before it.
  unsigned short rlength;
  unsigned short rc_attr;
  unsigned short lc_attr;
  unsigned short posid;
  unsigned char char_type;
  unsigned char stat;
};

// MecabNode::stat of the nodes that stand for the text's beginning and end.
constexpr unsigned char kMecabBeginNode = 2;
constexpr unsigned char kMecabEndNode = 3;

struct mecab_t;

struct MecabLibrary {
  mecab_t* (*create)(const char* arguments);
  void (*destroy)(mecab_t* mecab);
  const MecabNode* (*parse_to_node)(mecab_t* mecab, const char* text, size_t length);
  const char* (*error)(mecab_t* mecab);
};

// The library, loaded once; null, with the reason in `why`, when it cannot be.
const MecabLibrary* LoadMecabLibrary(QString* why);

}  // namespace kw
