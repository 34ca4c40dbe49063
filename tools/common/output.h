// The folder a tool writes its files into, and the account of what could not be written.

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kw::tools {

class Output {
 public:
  // `tool` prefixes every report; files go under `folder`.
  Output(QString tool, QString folder);

  // <folder>/<name>; `name` may hold subfolders.
  QString Path(const QString& name) const;

  // Reports a problem on standard error and counts it.
  void Fail(const QString& what);
  int Failures() const { return failures_; }

  // Writes the file whole; false, after a report, when it cannot.
  bool Write(const QString& name, const QByteArray& bytes);
  // Saves the picture in one of Qt's formats ("JPEG", "PNG", "BMP", "ICO"); `quality` -1 is the
  // format's default. False, after a report, when it cannot.
  bool SavePicture(const QImage& picture, const QString& name, const char* format,
                   int quality = -1);
  // A written picture as a reader sees it, its format told by its content; null if unreadable.
  QImage ReadPicture(const QString& name) const;

 private:
  QString tool_;
  QString folder_;
  int failures_ = 0;
};

}  // namespace kw::tools
