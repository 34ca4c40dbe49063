#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace kw {

// The player's own files that are data, not settings: saved moments and the messages read. Each
// file is named by a path relative to the folder ("saves/03.sav") and is read whole and written
// whole or not at all.
class UserFiles {
 public:
  virtual ~UserFiles() = default;
  // The file's bytes; nothing when it is absent, no regular file, unreadable or larger than
  // `max_bytes`.
  virtual std::optional<QByteArray> Read(const QString& relative, qint64 max_bytes) const = 0;
  // Replaces the file with `bytes`, making its folder when needed. An empty answer is success;
  // otherwise the reason, and the file is as it was.
  virtual QString Write(const QString& relative, const QByteArray& bytes) = 0;
  // Whether anything stands under the name, readable or not.
  virtual bool Exists(const QString& relative) const = 0;
  // Removes the file; true when it is gone.
  virtual bool Remove(const QString& relative) = 0;
  // Where the file is, for reports.
  virtual QString Location(const QString& relative) const = 0;
};

// The files under a folder on disk: by default $XDG_DATA_HOME/kw_pellimor, or
// ~/.local/share/kw_pellimor. A file is written to a temporary file beside it, synced and renamed
// over it; only regular files are read or replaced.
class DiskUserFiles final : public UserFiles {
 public:
  explicit DiskUserFiles(QString folder = {});

  std::optional<QByteArray> Read(const QString& relative, qint64 max_bytes) const override;
  QString Write(const QString& relative, const QByteArray& bytes) override;
  bool Exists(const QString& relative) const override;
  bool Remove(const QString& relative) override;
  QString Location(const QString& relative) const override;

  const QString& Folder() const { return folder_; }

  // $XDG_DATA_HOME when it is an absolute path, else .local/share in the home folder, with the
  // program's folder name; empty when neither is known.
  static QString UserDataFolder();

 private:
  QString folder_;
};

// Files kept in memory for the run, for a game that keeps nothing and for tests.
class MemoryUserFiles final : public UserFiles {
 public:
  std::optional<QByteArray> Read(const QString& relative, qint64 max_bytes) const override;
  QString Write(const QString& relative, const QByteArray& bytes) override;
  bool Exists(const QString& relative) const override { return files.count(relative) > 0; }
  bool Remove(const QString& relative) override;
  QString Location(const QString& relative) const override { return relative; }

  std::map<QString, QByteArray> files;
};

}  // namespace kw
