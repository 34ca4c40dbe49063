#pragma once

#include "check/reporter.h"

#include <QString>
#include <QStringList>

namespace kw::check {

// Checks a message command's payload, which begins at column `at` of its line, as the message
// window takes it apart and types it: the balloon position, the speaker's field, and each line
// of the message against the rows and cells that show whole and the typewriter's 16-bit places.
// A line that names the hero is measured with each of `hero_names`, the default name first.
void CheckMessage(const QString& payload, int at, const QStringList& hero_names, Reporter& report);

}  // namespace kw::check
