// The text feed as a learner's tools meet it: WebSocket clients on the loopback address and the
// clipboard, fed by a game window with the comforts on the virtual clock. Only the network is
// real, and waits for it end on its signals.

#include "port/feed/text_feed.h"
#include "port/comforts_fixture.h"
#include "port/reading/skip.h"
#include "settings/stored_keys.h"
#include "support/free_port.h"
#include "support/websocket_upgrade.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include <functional>
#include <memory>

namespace kw::test {
namespace {

constexpr int kNetworkWaitMs = 10000;

// Runs the event loop until `done`, each round ended by `signal` of `sender`.
template <typename Sender, typename Signal>
bool WaitUntil(const Sender* sender, Signal signal, const std::function<bool()>& done) {
  while (!done()) {
    QSignalSpy spy(sender, signal);
    if (!spy.wait(kNetworkWaitMs)) return done();
  }
  return true;
}

// A texthooker page: it connects and keeps every frame it is sent, marking one that is not the
// whole message.
class Page {
 public:
  explicit Page(quint16 port) {
    QObject::connect(&socket_, &QWebSocket::textFrameReceived,
                     [this](const QString& frame, bool last) {
                       frames << (last ? frame : frame + QStringLiteral("<not the last frame>"));
                     });
    socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
  }
  bool Connected() {
    return WaitUntil(&socket_, &QWebSocket::stateChanged,
                     [this] { return socket_.state() == QAbstractSocket::ConnectedState; });
  }
  bool Received(qsizetype count) {
    return WaitUntil(&socket_, &QWebSocket::textFrameReceived,
                     [this, count] { return frames.size() >= count; });
  }
  bool Gone() {
    return WaitUntil(&socket_, &QWebSocket::stateChanged,
                     [this] { return socket_.state() == QAbstractSocket::UnconnectedState; });
  }

  QStringList frames;

 private:
  QWebSocket socket_;
};

class TextFeedTest : public ComfortsTest {
 protected:
  ~TextFeedTest() override {
    window.reset();
    feed.reset();
  }
  void StoreText(const StoredKey& key, const QString& value) { WriteStored(store, key, value); }
  // The feed as the program makes it, from the store, before the game window.
  TextFeed& MakeFeed() {
    feed = std::make_unique<TextFeed>(store, [this](const QString& text) { warnings << text; });
    comforts.SetTextFeed(feed.get());
    return *feed;
  }
  // Connects `client` to `port` as a raw client and asks for the upgrade: `answer` is the head of
  // what the server answers.
  static void Upgrade(QTcpSocket& client, quint16 port, QByteArray& answer) {
    client.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitUntil(&client, &QTcpSocket::stateChanged,
                          [&] { return client.state() == QAbstractSocket::ConnectedState; }));
    client.write(kWebSocketUpgrade);
    ASSERT_TRUE(WaitUntil(&client, &QTcpSocket::readyRead, [&] {
      answer += client.readAll();
      return answer.contains("\r\n\r\n");
    }));
  }
  quint16 Serve() {
    const quint16 port = FreePort();
    StoreText(kTextWebSocket, QString::number(port));
    MakeFeed();
    EXPECT_TRUE(feed->Serving());
    return port;
  }
  void Next() {
    ASSERT_TRUE(Waiting());
    Key(Qt::Key_Return);
    clock.Advance(100);
  }

  std::unique_ptr<TextFeed> feed;
  QStringList warnings;
};

TEST_F(TextFeedTest, EveryClientGetsEachMessageAsOneFrameFromWhenItConnects) {
  WriteChapterText(0, {"8,1,リコ,こんにちは、＠さん。,いい天気ね。", "8,2,,鐘が鳴る。",
                       "9,1,リコ,あっ", "8,1,リコ,三"});
  game.settings.chara_Name = QStringLiteral("リナ");
  const quint16 port = Serve();
  Page first(port);
  Page second(port);
  ASSERT_TRUE(first.Connected());
  ASSERT_TRUE(second.Connected());
  Open();
  clock.Advance(100);
  Next();
  ASSERT_TRUE(first.Received(2));
  Page later(port);
  ASSERT_TRUE(later.Connected());
  Next();
  ASSERT_TRUE(first.Received(4));
  ASSERT_TRUE(second.Received(4));
  ASSERT_TRUE(later.Received(2));
  const QStringList all = {"リコ「こんにちは、リナさん。\nいい天気ね。」", "鐘が鳴る。",
                           "リコ「あっ」", "リコ「三」"};
  EXPECT_EQ(first.frames, all);
  EXPECT_EQ(second.frames, all);
  EXPECT_EQ(later.frames, all.mid(2));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

  // Switched off, the pages are let go and nothing listens; on again, at the same port.
  feed->SetWebSocket(false);
  EXPECT_TRUE(first.Gone());
  EXPECT_FALSE(feed->Serving());
  feed->SetWebSocket(true);
  EXPECT_EQ(feed->WebSocketPort(), port);
  Page again(port);
  EXPECT_TRUE(again.Connected());
}

// With no port in the store, switching the WebSocket on serves the port texthooker pages
// connect to, and the store keeps it; switching it off keeps 0.
TEST_F(TextFeedTest, SwitchedOnWithNoPortStoredItServesTheTexthookersPort) {
  MakeFeed();
  EXPECT_EQ(feed->WebSocketPort(), 0);
  feed->SetWebSocket(true);
  EXPECT_EQ(feed->WebSocketPort(), 6677);
  EXPECT_EQ(ReadStored(store, kTextWebSocket), "6677");
  // Another program may hold that port on this machine: then it says so, once.
  EXPECT_EQ(feed->Serving() ? 0 : 1, warnings.size());
  feed->SetWebSocket(false);
  EXPECT_EQ(ReadStored(store, kTextWebSocket), "0");
  EXPECT_FALSE(feed->Serving());
}

// Only this machine's programs reach the feed: another address of the machine, even one of
// the loopback network, finds nothing listening. Every port up to 65535 may be chosen.
TEST_F(TextFeedTest, ServesOnlyTheLoopbackAddressAtAnyPort) {
  const quint16 port = Serve();
  QTcpSocket other;
  other.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), port);
  ASSERT_TRUE(WaitUntil(&other, &QTcpSocket::stateChanged, [&] {
    return other.state() != QAbstractSocket::ConnectingState &&
           other.state() != QAbstractSocket::HostLookupState;
  }));
  EXPECT_NE(other.state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(feed->Clients(), 0);

  feed.reset();
  StoreText(kTextWebSocket, QStringLiteral("65535"));
  MakeFeed();
  // Another program may hold that port: then it is told so, but it is a port.
  EXPECT_EQ(feed->WebSocketPort(), 65535);
  for (const QString& warning : warnings)
    EXPECT_FALSE(warning.contains(QStringLiteral("is no port"))) << warning.toStdString();
}

// A client that stops reading is dropped once what waits for it passes the bound; the others
// get every message all the same, and the game does not wait for it.
TEST_F(TextFeedTest, AClientThatDoesNotReadIsDroppedAndTheOthersGetEverything) {
  const quint16 port = Serve();
  Page page(port);
  ASSERT_TRUE(page.Connected());
  QTcpSocket stuck;
  QByteArray answer;
  ASSERT_NO_FATAL_FAILURE(Upgrade(stuck, port, answer));
  ASSERT_TRUE(answer.startsWith("HTTP/1.1 101")) << answer.toStdString();
  ASSERT_EQ(feed->Clients(), 2);
  // From now on it takes in almost nothing.
  stuck.setReadBufferSize(1);
  stuck.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1024);

  const QString text(64 * 1024, u'文');
  QStringList sent;
  while (feed->Clients() == 2 && sent.size() < 200) {
    sent << text + QString::number(sent.size());
    feed->Send(sent.back());
    ASSERT_TRUE(page.Received(sent.size()));
  }
  EXPECT_EQ(feed->Clients(), 1);
  feed->Send(QStringLiteral("その後"));
  sent << QStringLiteral("その後");
  ASSERT_TRUE(page.Received(sent.size()));
  EXPECT_EQ(page.frames, sent);
}

// A client that floods the server with pings and reads none of the answers is held to the same
// limit as one that reads no messages: it is dropped, and the game keeps no pile of answers.
TEST_F(TextFeedTest, AClientThatFloodsPingsAndReadsNothingIsDropped) {
  const quint16 port = Serve();
  QTcpSocket flood;
  QByteArray answer;
  ASSERT_NO_FATAL_FAILURE(Upgrade(flood, port, answer));
  ASSERT_EQ(feed->Clients(), 1);
  flood.setReadBufferSize(1);
  flood.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1024);
  // A masked ping of 125 bytes, the most a ping may carry, with a mask of zeros.
  const QByteArray ping = QByteArray("\x89\xfd\0\0\0\0", 6) + QByteArray(125, 'p');
  const QByteArray pings = ping.repeated(1000);
  for (int i = 0; i < 200 && feed->Clients() == 1; ++i) {
    flood.write(pings);
    WaitUntil(&flood, &QTcpSocket::bytesWritten, [&] { return flood.bytesToWrite() == 0; });
  }
  EXPECT_EQ(feed->Clients(), 0);
}

// A frame as a client sends it: final, and masked unless told otherwise.
QByteArray ClientFrame(quint8 opcode, const QByteArray& payload, bool masked = true) {
  QByteArray frame;
  frame.append(static_cast<char>(0x80 | opcode));
  const char mask_bit = masked ? char(0x80) : char(0);
  if (payload.size() < 126) {
    frame.append(static_cast<char>(mask_bit | payload.size()));
  } else {
    frame.append(static_cast<char>(mask_bit | 126));
    frame.append(static_cast<char>(payload.size() >> 8));
    frame.append(static_cast<char>(payload.size() & 0xFF));
  }
  const QByteArray mask("\x12\x34\x56\x78", 4);
  if (masked) frame += mask;
  for (qsizetype i = 0; i < payload.size(); ++i)
    frame.append(masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i]);
  return frame;
}

// The server as a raw client meets it: what it answers the request and the frames sent after,
// and whether it then lets the connection go.
TEST_F(TextFeedTest, TheServerAnswersPingAndCloseAndLetsGoOfAClientThatBreaksTheProtocol) {
  const QByteArray upgrade(
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: keep-alive, "
      "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: "
      "13\r\n\r\n");
  const QByteArray switched(
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
  struct Case {
    const char* name;
    QByteArray sent;
    QByteArray answered;  // after the handshake's answer, when there is one
    bool let_go;
  };
  const Case cases[] = {
      {"no upgrade", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 400", true},
      {"a close", upgrade + ClientFrame(0x8, QByteArray("\x03\xe8", 2)),
       switched + QByteArray("\x88\x02\x03\xe8", 4), true},
      {"an unmasked frame", upgrade + ClientFrame(0x1, "x", false),
       switched + QByteArray("\x88\x02\x03\xea", 4), true},
      {"a frame past the limit", upgrade + ClientFrame(0x1, QByteArray(2000, 'x')),
       switched + QByteArray("\x88\x02\x03\xf1", 4), true},
      {"a ping", upgrade + ClientFrame(0x9, "hi"), switched + QByteArray("\x8a\x02hi", 4), false},
  };
  const quint16 port = Serve();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.write(c.sent);
    QByteArray answer;
    WaitUntil(&client, &QTcpSocket::readyRead, [&] {
      answer += client.readAll();
      return answer.size() >= c.answered.size();
    });
    EXPECT_TRUE(answer.startsWith(c.answered)) << answer.toStdString();
    if (c.let_go) {
      EXPECT_TRUE(WaitUntil(&client, &QTcpSocket::stateChanged,
                            [&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    }
    EXPECT_EQ(feed->Clients(), c.let_go ? 0 : 1);
  }
}

// The clipboard holds the message last shown; a player who never switches the feed on finds
// nothing of it: no server, the clipboard as it was, nothing stored.
TEST_F(TextFeedTest, TheClipboardGetsEachMessageAndNothingWhileOff) {
  WriteChapterText(0, {"8,1,リコ,一,二", "8,1,,三"});
  QClipboard& clipboard = *QGuiApplication::clipboard();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    if (on) StoreText(kTextClipboard, QStringLiteral("1"));
    MakeFeed();
    store.ClearWrites();
    clipboard.setText(QStringLiteral("the player's own"));
    Open();
    clock.Advance(100);
    const QString at_first = clipboard.text();
    Next();
    EXPECT_EQ(at_first, on ? "リコ「一\n二」" : "the player's own");
    EXPECT_EQ(clipboard.text(), on ? "三" : "the player's own");
    EXPECT_FALSE(feed->Serving());
    for (const QString& write : store.Writes())
      EXPECT_FALSE(write.startsWith("text/")) << write.toStdString();
    EXPECT_TRUE(warnings.isEmpty());
    window->close();
    DropKeptPlace(store);
  }
}

// Skip sends only the message it stops at; resume reads the messages up to its place again at
// once, and sends only the one it stops at.
TEST_F(TextFeedTest, SkipAndResumeSendOnlyTheMessageTheyStopAt) {
  WriteChapterText(0, {"8,1,A,一", "8,1,A,二", "9,1,A,三", "8,1,A,四", "8,1,A,五", "8,1,A,六",
                       "8,1,A,七", "8,1,A,八", "8,1,A,九"});
  const quint16 port = Serve();
  Page page(port);
  ASSERT_TRUE(page.Connected());
  WriteStored(store, kSkipMode, QStringLiteral("all"));  // skip passes unread messages too
  Open();
  clock.Advance(100);
  KeyDown(Qt::Key_Control, Qt::ControlModifier);
  clock.Advance(Skip::kStartMs + 2 * Skip::kBeatMs + 5);
  ASSERT_TRUE(Port().skip.On());
  KeyUp(Qt::Key_Control);
  clock.Advance(10);
  ASSERT_FALSE(Port().skip.On());
  const QString landed =
      QStringLiteral("A「%1」").arg(window->message.msg1_image.DrawnTexts().front().text);
  Next();
  const QString next =
      QStringLiteral("A「%1」").arg(window->message.msg1_image.DrawnTexts().front().text);
  ASSERT_TRUE(page.Received(3));
  EXPECT_EQ(page.frames, (QStringList{"A「一」", landed, next}));
  EXPECT_EQ(landed, "A「五」");
  window->close();

  page.frames.clear();
  Open();
  clock.Advance(100);
  ASSERT_EQ(questions.size(), 1);
  Next();
  ASSERT_TRUE(page.Received(2));
  EXPECT_EQ(page.frames, (QStringList{next, "A「七」"}));
}

// A value in [text] that is no such value, or a port that another program holds, is told once;
// that part of the feed stays off and the game plays on.
TEST_F(TextFeedTest, ABadValueOrAPortInUseIsToldOnceAndTheGamePlaysOn) {
  WriteChapterText(0, {"8,1,リコ,一", "8,1,リコ,二"});
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
  const QString held = QString::number(holder.serverPort());
  const QString program = QCoreApplication::applicationName();
  struct Case {
    const StoredKey& key;
    QString value;
    QString told;
  };
  const Case cases[] = {
      {kTextWebSocket, "abc", "WebSocket=\"abc\" in memory is no port"},
      {kTextWebSocket, "65536", "WebSocket=\"65536\" in memory is no port"},
      {kTextWebSocket, "-1", "WebSocket=\"-1\" in memory is no port"},
      {kTextWebSocket, held,
       "WebSocket=" + held + " in memory: port " + held + " of 127.0.0.1 cannot be served"},
      {kTextClipboard, "yes", "Clipboard=\"yes\" in memory is neither 0 nor 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    warnings.clear();
    StoreText(kTextClipboard, "0");
    StoreText(kTextWebSocket, "0");
    StoreText(c.key, c.value);
    MakeFeed();
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].startsWith(program + ": warning: [text] " + c.told))
        << warnings[0].toStdString();
    EXPECT_FALSE(feed->On());
    Open();
    clock.Advance(100);
    Next();
    EXPECT_EQ(window->message.msg1_image.DrawnTexts().front().text, "二");
    EXPECT_EQ(warnings.size(), 1);
    window->close();
    DropKeptPlace(store);
  }
}

}  // namespace
}  // namespace kw::test
