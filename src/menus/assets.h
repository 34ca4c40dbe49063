#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace kw {

// The windows' own pictures, icon and profile text live in the program as Qt resources under
// ":/assets/". They sit in a static library, where nothing would otherwise pull them into the
// program: whoever needs them calls InitAssets first. Calling it again does nothing.
void InitAssets();

// What every window of the program shares, set up once at start: the assets, the game's icon on
// every window, and the Japanese fonts under the names the layout gives them.
void InstallWindowLook();

// A picture of the windows, such as "title.jpg".
QPixmap AssetPicture(const QString& name);

// The lines of the profile page's text, without their line ends.
QStringList ProfileText();

}  // namespace kw
