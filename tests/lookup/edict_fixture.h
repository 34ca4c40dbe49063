#pragma once

#include "lookup/dictionaries.h"
#include "lookup/word_splitter.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace kw::test {

// A small EDICT file in the dictionary's own encoding, EUC-JP, with the header line the real
// one begins with.
class EdictFixture {
 public:
  EdictFixture() {
    QStringEncoder euc("EUC-JP");
    const QString text = QStringLiteral(
        "　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/\n"
        "時計 [ときはかり] /(ok) (n) clock/watch/timepiece/\n"
        "時計 [とけい] /(n) clock/watch/timepiece/(P)/\n"
        "鳴る [なる] /(v5r,vi) to sound/to ring/to resound/(P)/\n"
        "町 [ちょう] /(n) (1) town/block/(n) (2) street/road/\n"
        "町 [まち] /(n) (1) town/block/(n) (2) street/road/(P)/\n"
        "ようこそ /(int) welcome!/nice to see you!/(P)/\n"
        "野 [の] /(n) plain/field/(P)/\n"
        "の /(prt) indicates possessive/(P)/\n"
        "歯車;齒車 [はぐるま(P);しはぐるま] /(n) gear/cogwheel/(P)/EntL1234567X/\n");
    const QByteArray bytes = euc(text);
    QFile file(Path());
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  QString Path() const { return dir_.filePath(QStringLiteral("edict")); }

 private:
  QTemporaryDir dir_;
};

// The dictionaries the look-ups read, for as long as it lives: MeCab's as installed and the
// small EDICT above; then whatever the system has again.
class SmallDictionaries {
 public:
  SmallDictionaries() {
    Dictionaries::UseFiles({QString::fromLatin1(WordSplitter::kIpadicFolder), edict_.Path()});
  }
  ~SmallDictionaries() { Dictionaries::UseFiles({}); }
  SmallDictionaries(const SmallDictionaries&) = delete;
  SmallDictionaries& operator=(const SmallDictionaries&) = delete;

 private:
  EdictFixture edict_;
};

}  // namespace kw::test
