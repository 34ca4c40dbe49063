#pragma once

#include "platform/store/settings_store.h"
#include "platform/store/write_behind_store.h"
#include "platform/text/sjis.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A data folder whose chapter `number` ("dat/01" for 1) is `messages` copies of the scenario
// line `line`, and the store's real file in a folder of its own: written on the window's thread,
// or handed to the store's writer.
struct StoredChapter {
  StoredChapter(int number, const QString& line, int messages, bool written_behind)
      : file(config.path()) {
    QDir(data.path()).mkpath(QStringLiteral("dat"));
    QFile chapter(data.path() + QStringLiteral("/dat/%1").arg(number, 2, 10, QLatin1Char('0')));
    chapter.open(QIODevice::WriteOnly);
    const QByteArray bytes = kw::EncodeCp932(line) + "\r\n";
    for (int i = 0; i < messages; ++i) chapter.write(bytes);
    if (written_behind) behind.emplace(file);
  }
  kw::SettingsStore& Store() { return behind ? static_cast<kw::SettingsStore&>(*behind) : file; }

  QTemporaryDir data;
  QTemporaryDir config;
  kw::IniSettingsStore file;
  std::optional<kw::WriteBehindStore> behind;
};
