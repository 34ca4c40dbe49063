#pragma once

#include "scenario/commands.h"

#include <QChar>
#include <QString>

#include <optional>

namespace kw::check {

// What a command expects after its code, for the report of a line that has nothing there.
QString ArgumentWanted(ArgumentKind kind);

// The command a comment most likely meant, when its first character looks like a code: a
// lower-case letter "a" to "e", a full-width digit or a full-width "Ａ" to "Ｅ".
std::optional<QChar> MeantCode(const QString& line);

}  // namespace kw::check
