#pragma once

#include "platform/files/data_paths.h"

#include <QChar>
#include <QString>

#include <optional>

namespace kw {

// The shape of the story the program plays: six chapter files, dat\00 the prologue to dat\05 the
// epilogue, and the mark in messages that stands for the hero's name.
inline constexpr int kChapterCount = 6;
inline constexpr int kEpilogue = kChapterCount - 1;
inline constexpr QChar kHeroMark{0xFF20};  // "＠"

// The data folder's three folders: the chapters, the pictures, the sounds.
inline const QString kChapterFolder = QStringLiteral("dat");
inline const QString kPictureFolder = QStringLiteral("img");
inline const QString kSoundFolder = QStringLiteral("snd");
// The name of a chapter's file in kChapterFolder: "03".
QString ChapterFileName(int chapter);
std::optional<NativePath> FindChapterFile(const DataFolder& data, int chapter);

// The hero's name as a name given is taken: one of nothing but blanks (ASCII or ideographic)
// is the default name.
bool IsBlankName(const QString& text);
QString NameOrDefault(const QString& given);

}  // namespace kw
