#pragma once

#include <QByteArray>
#include <QString>

namespace kw::storyboard {

// The reason a file could not be written, from the system's error number, in the words the
// storyboard's messages use: "no space left on the device" for ENOSPC.
QString FileErrorText(int code);

// Writes every byte to the open descriptor `fd`; false, with the reason in `error`, when the
// device takes fewer.
bool WriteAll(int fd, const QByteArray& bytes, QString& error);

// Writes `bytes` as the file `name` in `folder`: into a new file in the same folder that then
// takes the name, so a reader never sees half a file. Whatever had the name before is replaced,
// never written into: a link planted there leaves the file it points to as it was. `folder`
// itself may be a link. False, with the reason in `error`, when it cannot be written.
bool WriteFileIn(const QString& folder, const QString& name, const QByteArray& bytes,
                 QString& error);

}  // namespace kw::storyboard
