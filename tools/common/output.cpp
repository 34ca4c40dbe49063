/*
 * Joins each name to one folder and writes or saves there. Failed writes print a line and raise a
 * count, so a tool can carry on and judge the run afterwards. Folders are not created here.
 */
#include "tools/common/output.h"

#include <QFile>
#include <QImageReader>

#include <cstdio>
#include <utility>

namespace kw::tools {

Output::Output(QString tool, QString folder) : tool_(std::move(tool)), folder_(std::move(folder)) {}

QString Output::Path(const QString& name) const {
  return folder_ + QLatin1Char('/') + name;
}

void Output::Fail(const QString& what) {
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(tool_), qUtf8Printable(what));
  ++failures_;
}

bool Output::Write(const QString& name, const QByteArray& bytes) {
  QFile file(Path(name));
  // A short write counts as a failure too, and the partial file stays on disk.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
    return true;
  Fail(QStringLiteral("cannot write ") + Path(name));
  return false;
}

bool Output::SavePicture(const QImage& picture, const QString& name, const char* format,
                         int quality) {
  if (picture.save(Path(name), format, quality)) return true;
  Fail(QStringLiteral("cannot write ") + Path(name));
  return false;
}

QImage Output::ReadPicture(const QString& name) const {
  // Failure is neither reported nor counted here, so callers must check for a null image.
  QImageReader reader(Path(name));
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

}  // namespace kw::tools
