/*
 * Gives each test a temporary data folder with a game built on it, and reaches the game's stored
 * settings through one fixed section. Both chapter writers turn their lines into bytes and pass
 * them to WriteData, which replaces the whole file.
 */
#include "support/game_fixture.h"

#include "platform/text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kw::test {

GameFixture::GameFixture() : headless_(DataFolder(dir_.path())) {
  QDir(dir_.path()).mkpath(QStringLiteral("dat"));
  QDir(dir_.path()).mkpath(QStringLiteral("img"));
  QDir(dir_.path()).mkpath(QStringLiteral("snd"));
  ResetSettings(game.settings);
}

GameFixture::~GameFixture() = default;

void GameFixture::WriteData(const QString& relative, const QByteArray& bytes) {
  const QString path = dir_.path() + QLatin1Char('/') + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed open returns from this function only; the calling test runs on, marked as failed.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

void GameFixture::WriteChapter(int chapter, const std::vector<std::string>& lines) {
  QByteArray bytes;
  // The last line ends in CR LF too; no lines make an empty file.
  for (const std::string& line : lines) bytes += QByteArray::fromStdString(line) + "\r\n";
  // Pads to two digits: chapter 3 goes to dat/03, chapter 12 to dat/12.
  WriteData(QStringLiteral("dat/%1").arg(chapter, 2, 10, QLatin1Char('0')), bytes);
}

void GameFixture::WriteChapterText(int chapter, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += EncodeCp932(line) + "\r\n";
  WriteData(QStringLiteral("dat/%1").arg(chapter, 2, 10, QLatin1Char('0')), bytes);
}

QString GameFixture::Stored(const QString& key) const {
  return store.Read(QStringLiteral("kw_pellimor"), QStringLiteral("setting"), key,
                    QStringLiteral("<absent>"));
}

void GameFixture::Store(const QString& key, const QString& value) {
  store.Write(QStringLiteral("kw_pellimor"), QStringLiteral("setting"), key, value);
}

}  // namespace kw::test
