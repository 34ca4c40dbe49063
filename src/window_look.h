#pragma once

#include <QColor>
#include <QString>

namespace kw {

// What the game's windows share of their look.

// The game's title: the game window's caption, and the title the window system shows for every
// other window of the game.
inline const QString kGameTitle = QStringLiteral("ミルトワ パレッタ");

// The face colour of windows and their frames, as the desktop the game was made for drew them.
inline const QColor kFaceColour(212, 208, 200);
// The brown of the settings dialog's paper, its option buttons and frames, and the chapter
// buttons behind their face picture.
inline const QColor kDialogBrown(179, 139, 115);

}  // namespace kw
