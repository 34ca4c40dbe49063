// The game as it is started: it maps Qt Network only once the text feed's WebSocket is switched
// on, and then through the module beside it, and a client connected brings no TLS library and
// no Qt WebSockets with it; a game without that module says so once and plays on.

#include "support/free_port.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;

using kw::test::FreePort;

// The game program at `program`, offscreen, with a store of its own whose [text] section is
// `text`.
class Game {
 public:
  Game(const QString& program, const QString& text) {
    const QString store = home_.path() + "/config/kw_pellimor";
    QDir().mkpath(store);
    QFile ini(store + "/kw_pellimor.ini");
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[text]\n" + text).toUtf8());
    ini.close();
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", home_.path());
    environment.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    environment.insert("XDG_RUNTIME_DIR", home_.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    process_.setProcessEnvironment(environment);
    process_.setReadChannel(QProcess::StandardError);
    process_.start(program, {});
    EXPECT_TRUE(process_.waitForStarted(kWaitMs));
  }
  ~Game() {
    process_.kill();
    process_.waitForFinished(kWaitMs);
  }

  // What the game has written on standard error once it has written `part`, or when it stops
  // writing.
  QString ErrorsUntil(const QString& part) {
    while (!errors_.contains(part) && process_.waitForReadyRead(kWaitMs))
      errors_ += QString::fromUtf8(process_.readAllStandardError());
    return errors_;
  }
  QString Maps() const {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process_.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
  }
  bool Running() const { return process_.state() == QProcess::Running; }

 private:
  QTemporaryDir home_;
  QProcess process_;
  QString errors_;
};

// Connects a client to `port`, trying again while nothing listens there yet.
bool Connect(QWebSocket& client, quint16 port) {
  const QDeadlineTimer deadline(kWaitMs);
  while (!deadline.hasExpired()) {
    QSignalSpy changed(&client, &QWebSocket::stateChanged);
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    while (client.state() != QAbstractSocket::ConnectedState &&
           client.state() != QAbstractSocket::UnconnectedState && changed.wait(kWaitMs)) {
    }
    if (client.state() == QAbstractSocket::ConnectedState) return true;
  }
  return false;
}

QString BuiltGame() {
  return QCoreApplication::applicationDirPath() + "/kw_pellimor";
}

struct Mapped {
  bool websockets, network, module, tls;
};

bool NamesTls(const QString& text) {
  return text.contains("/libssl.so") || text.contains("/libcrypto.so");
}

Mapped MappedBy(const QString& maps) {
  return {maps.contains("/libQt6WebSockets.so"), maps.contains("/libQt6Network.so"),
          maps.contains("/kw_pellimor-websocket.so"), NamesTls(maps)};
}

// Whether the Qt Network library mapped links a TLS library itself, as Debian 13's does through
// its proxy lookup (libproxy, then curl): those come with the library whatever the server does.
bool NetworkLinksTls(const QString& maps) {
  for (const QString& line : maps.split(u'\n')) {
    const qsizetype at = line.indexOf(QStringLiteral("/libQt6Network.so"));
    if (at < 0) continue;
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {line.mid(line.indexOf(u'/'))});
    ldd.waitForFinished();
    return NamesTls(QString::fromUtf8(ldd.readAllStandardOutput()));
  }
  return false;
}

// A bad Clipboard value is told as the feed reads the store, before it would listen: the sign
// that the feed has been made.
const QString kFeedMade = "Clipboard=\"yes\"";

TEST(WebSocketModule, TheGameMapsTheWebSocketLibrariesOnlyWithTheWebSocketOn) {
  {
    SCOPED_TRACE("off");
    Game game(BuiltGame(), "Clipboard=yes\nWebSocket=0\n");
    ASSERT_TRUE(game.ErrorsUntil(kFeedMade).contains(kFeedMade));
    const QString maps = game.Maps();
    ASSERT_TRUE(maps.contains("/libQt6Widgets.so")) << maps.toStdString();
    const Mapped mapped = MappedBy(maps);
    EXPECT_FALSE(mapped.websockets);
    EXPECT_FALSE(mapped.network);
    EXPECT_FALSE(mapped.module);
    EXPECT_FALSE(mapped.tls);
  }
  {
    SCOPED_TRACE("on");
    const quint16 port = FreePort();
    Game game(BuiltGame(), QStringLiteral("Clipboard=yes\nWebSocket=%1\n").arg(port));
    ASSERT_TRUE(game.ErrorsUntil(kFeedMade).contains(kFeedMade));
    QWebSocket client;
    ASSERT_TRUE(Connect(client, port)) << game.ErrorsUntil("cannot be served").toStdString();
    const QString maps = game.Maps();
    const Mapped mapped = MappedBy(maps);
    EXPECT_FALSE(mapped.websockets);
    EXPECT_TRUE(mapped.network);
    EXPECT_TRUE(mapped.module);
    // A ws:// server on the loopback address encrypts nothing: no TLS library beyond what Qt
    // Network's own links bring.
    if (!NetworkLinksTls(maps)) {
      EXPECT_FALSE(mapped.tls);
    }
  }
}

TEST(WebSocketModule, WithoutTheModuleTheGameSaysSoOnceAndPlaysOn) {
  QTemporaryDir folder;
  const QString program = folder.path() + "/kw_pellimor";
  ASSERT_TRUE(QFile::copy(BuiltGame(), program));
  const QString port = QString::number(FreePort());
  Game game(program, "WebSocket=" + port + "\n");
  const QString told = "cannot be served (the WebSocket module cannot be loaded: ";
  const QString errors = game.ErrorsUntil(told);
  EXPECT_TRUE(errors.startsWith("kw_pellimor: warning: [text] WebSocket=" + port + " in "))
      << errors.toStdString();
  EXPECT_EQ(errors.count(told), 1) << errors.toStdString();
  EXPECT_TRUE(errors.contains(folder.path() + "/kw_pellimor-websocket.so")) << errors.toStdString();
  EXPECT_TRUE(game.Running());
  EXPECT_FALSE(MappedBy(game.Maps()).websockets);
}

}  // namespace
