#include "port/saved_moment.h"

#include "port/resume.h"
#include "scenario/commands.h"
#include "settings/story.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace kw {

namespace {

const QString kFormat = QStringLiteral("kw_pellimor saved moment");
constexpr int kVersion = 1;
constexpr int kLastLine = 999999;
constexpr qsizetype kTextMax = 1000;
constexpr int kPictureMax = 640;

bool IsCheck(const QString& text) {
  if (text.size() != 64) return false;
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

// A whole number within [low, high], as the program writes it.
std::optional<int> Whole(const QJsonValue& value, int low, int high) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  if (d != static_cast<double>(static_cast<int>(d)) || d < low || d > high) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<QString> Text(const QJsonValue& value) {
  if (!value.isString() || value.toString().size() > kTextMax) return std::nullopt;
  return value.toString();
}

}  // namespace

QByteArray EncodeMoment(const SavedMoment& moment) {
  QJsonObject object;
  object[QStringLiteral("format")] = kFormat;
  object[QStringLiteral("version")] = kVersion;
  object[QStringLiteral("chapter")] = moment.chapter;
  object[QStringLiteral("line")] = moment.line;
  object[QStringLiteral("check")] = moment.check;
  object[QStringLiteral("hero")] = moment.hero_name;
  object[QStringLiteral("saved")] = moment.saved.toUTC().toString(Qt::ISODate);
  object[QStringLiteral("speaker")] = moment.speaker;
  object[QStringLiteral("text")] = moment.text;
  QByteArray png;
  if (!moment.picture.isNull()) {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    moment.picture.save(&buffer, "PNG");
  }
  object[QStringLiteral("picture")] = QString::fromLatin1(png.toBase64());
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<SavedMoment> DecodeMoment(const QByteArray& bytes) {
  if (bytes.size() > kMomentFileMax) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject o = document.object();
  if (o.value(QStringLiteral("format")).toString() != kFormat ||
      Whole(o.value(QStringLiteral("version")), kVersion, kVersion) != kVersion)
    return std::nullopt;
  const auto chapter = Whole(o.value(QStringLiteral("chapter")), 0, kChapterCount - 1);
  const auto line = Whole(o.value(QStringLiteral("line")), 1, kLastLine);
  const auto check = Text(o.value(QStringLiteral("check")));
  const auto hero = Text(o.value(QStringLiteral("hero")));
  const auto saved = Text(o.value(QStringLiteral("saved")));
  const auto speaker = Text(o.value(QStringLiteral("speaker")));
  const auto text = Text(o.value(QStringLiteral("text")));
  const QJsonValue picture = o.value(QStringLiteral("picture"));
  if (!chapter || !line || !check || !IsCheck(*check) || !hero || !saved || !speaker || !text ||
      !picture.isString())
    return std::nullopt;
  SavedMoment moment;
  moment.chapter = *chapter;
  moment.line = *line;
  moment.check = *check;
  moment.hero_name = *hero;
  moment.saved = QDateTime::fromString(*saved, Qt::ISODate);
  if (!moment.saved.isValid()) return std::nullopt;
  moment.speaker = *speaker;
  moment.text = *text;
  const auto decoded = QByteArray::fromBase64Encoding(picture.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  QByteArray png = decoded.decoded;
  if (!png.isEmpty()) {
    // A picture the program wrote is a small PNG; anything else in its place is damage.
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    const QSize size = reader.size();
    if (!png.startsWith("\x89PNG") || !size.isValid() || size.width() > kPictureMax ||
        size.height() > kPictureMax || !reader.read(&moment.picture))
      return std::nullopt;
  }
  return moment;
}

bool ChapterStillLeadsTo(const DataFolder& data, const SavedMoment& moment) {
  const auto lines = ReadChapterLines(data, moment.chapter, moment.line);
  if (!lines || lines->check != moment.check) return false;
  const Command* command = FindCommand(lines->last);
  return command && IsWaitingMessage(*command);
}

}  // namespace kw
