#pragma once

#include <QString>

namespace kw {

// A folder of the player's as the XDG base directories name it: the environment variable
// `variable` when it holds an absolute path, else `below_home` ("/.config") under the home
// folder, which is $HOME when that is absolute and else the account's. Empty when there is no
// home to be found.
QString XdgFolder(const char* variable, const QString& below_home);

}  // namespace kw
