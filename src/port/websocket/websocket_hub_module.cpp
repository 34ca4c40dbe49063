// The text feed's WebSocket server, built as a module of its own (kw_pellimor-websocket.so) that
// the program loads the first time the feed listens: only this links Qt Network.
//
// The server speaks the protocol itself over plain TCP on the loopback address: the opening
// handshake, text frames out, and the client's frames read only to answer a ping and a close.
// Qt WebSockets would do the same, but each socket it makes asks for the default TLS
// configuration, which loads the TLS libraries into the game for a server that never encrypts.

#include "port/websocket_hub.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <map>
#include <vector>

namespace kw {
namespace {

// What a client may send before its handshake is whole: a browser's request is well under 2 KiB.
constexpr qsizetype kRequestLimit = 8192;
// Connections still in their handshake; a new one past these lets the oldest go, so clients that
// never finish theirs hold nothing for long.
constexpr size_t kPendingLimit = 16;

enum Opcode : quint8 { kText = 0x1, kClose = 0x8, kPing = 0x9, kPong = 0xA };
constexpr quint16 kCloseGoingAway = 1001;
constexpr quint16 kCloseProtocolError = 1002;
constexpr quint16 kCloseTooBig = 1009;

// One frame from the server: final, unmasked.
QByteArray Frame(quint8 opcode, const QByteArray& payload) {
  QByteArray frame;
  frame.append(static_cast<char>(0x80 | opcode));
  const quint64 size = static_cast<quint64>(payload.size());
  if (size < 126) {
    frame.append(static_cast<char>(size));
  } else if (size <= 0xFFFF) {
    frame.append(static_cast<char>(126));
    for (int shift = 8; shift >= 0; shift -= 8) frame.append(static_cast<char>(size >> shift));
  } else {
    frame.append(static_cast<char>(127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.append(static_cast<char>(size >> shift));
  }
  return frame + payload;
}

QByteArray CloseFrame(quint16 code) {
  QByteArray payload;
  payload.append(static_cast<char>(code >> 8));
  payload.append(static_cast<char>(code & 0xFF));
  return Frame(kClose, payload);
}

// The value of the header `name` in an HTTP request's header lines, or a null array.
QByteArray Header(const QList<QByteArray>& lines, const QByteArray& name) {
  for (const QByteArray& line : lines) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

bool HasToken(const QByteArray& value, const QByteArray& token) {
  for (const QByteArray& part : value.split(','))
    if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The server's answer to an opening handshake; empty when the request is none.
QByteArray HandshakeAnswer(const QByteArray& request) {
  QList<QByteArray> lines = request.split('\n');
  for (QByteArray& line : lines) line = line.trimmed();
  if (lines.isEmpty() || !lines.front().startsWith("GET ")) return {};
  const QByteArray key = Header(lines, "Sec-WebSocket-Key");
  if (!HasToken(Header(lines, "Upgrade"), "websocket") ||
      !HasToken(Header(lines, "Connection"), "upgrade") ||
      Header(lines, "Sec-WebSocket-Version") != "13" || QByteArray::fromBase64(key).size() != 16)
    return {};
  const QByteArray accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                     QCryptographicHash::Sha1)
                                .toBase64();
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Accept: " +
         accept + "\r\n\r\n";
}

class Hub final : public WebSocketHub {
 public:
  Hub() {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Admit(socket);
    });
  }
  ~Hub() override { Close(); }

  bool Listen(quint16 port, QString* error) override {
    if (server_.listen(QHostAddress::LocalHost, port)) return true;
    if (error) *error = server_.errorString();
    return false;
  }

  void Close() override {
    server_.close();
    for (QTcpSocket* socket : std::vector<QTcpSocket*>(pending_)) Drop(socket);
    for (QTcpSocket* socket : std::vector<QTcpSocket*>(clients_)) Leave(socket, kCloseGoingAway);
  }

  bool Listening() const override { return server_.isListening(); }
  int Clients() const override { return static_cast<int>(clients_.size()); }

  void Send(const QString& text) override {
    const QByteArray frame = Frame(kText, text.toUtf8());
    // Dropping a client changes the list.
    for (QTcpSocket* socket : std::vector<QTcpSocket*>(clients_)) Write(socket, frame);
  }

 private:
  void Admit(QTcpSocket* socket) {
    socket->setParent(&server_);
    pending_.push_back(socket);
    if (pending_.size() > kPendingLimit) Drop(pending_.front());
    QObject::connect(socket, &QTcpSocket::readyRead, &server_, [this, socket] { Read(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] { Drop(socket); });
  }

  static bool Has(const std::vector<QTcpSocket*>& list, QTcpSocket* socket) {
    return std::find(list.begin(), list.end(), socket) != list.end();
  }

  // A client that does not keep up is dropped, whatever it was sent: a message or an answer to
  // its own ping.
  void Write(QTcpSocket* socket, const QByteArray& bytes) {
    socket->write(bytes);
    if (socket->bytesToWrite() > kClientBacklog) Drop(socket);
  }

  void Read(QTcpSocket* socket) {
    QByteArray& in = input_[socket];
    in += socket->readAll();
    if (Has(pending_, socket)) {
      const qsizetype end = in.indexOf("\r\n\r\n");
      if (end < 0) {
        if (in.size() > kRequestLimit) Drop(socket);
        return;
      }
      const QByteArray answer = HandshakeAnswer(in.left(end));
      if (answer.isEmpty()) {
        socket->write(
            "HTTP/1.1 400 Bad Request\r\nSec-WebSocket-Version: 13\r\n"
            "Connection: close\r\nContent-Length: 0\r\n\r\n");
        Forget(socket);
        socket->disconnectFromHost();
        return;
      }
      in.remove(0, end + 4);
      pending_.erase(std::find(pending_.begin(), pending_.end(), socket));
      clients_.push_back(socket);
      socket->write(answer);
    }
    ReadFrames(socket);
  }

  // Takes the client's whole frames from its input: a ping is answered, a close closes, and
  // anything else is dropped unread.
  void ReadFrames(QTcpSocket* socket) {
    for (;;) {
      if (!Has(clients_, socket)) return;
      QByteArray& in = input_[socket];
      if (in.size() < 2) return;
      const auto byte = [&in](qsizetype i) { return static_cast<quint8>(in[i]); };
      const quint8 opcode = byte(0) & 0x0F;
      const bool masked = byte(1) & 0x80;
      quint64 size = byte(1) & 0x7F;
      qsizetype at = 2;
      if (size >= 126) {
        const int bytes = size == 126 ? 2 : 8;
        if (in.size() < at + bytes) return;
        size = 0;
        for (int i = 0; i < bytes; ++i) size = (size << 8) | byte(at + i);
        at += bytes;
      }
      // Every frame of a client is masked.
      if (!masked || size > kClientFrameLimit) {
        Leave(socket, masked ? kCloseTooBig : kCloseProtocolError);
        return;
      }
      if (in.size() < at + 4 + static_cast<qsizetype>(size)) return;
      QByteArray payload = in.mid(at + 4, static_cast<qsizetype>(size));
      for (qsizetype i = 0; i < payload.size(); ++i) payload[i] = payload[i] ^ in[at + i % 4];
      in.remove(0, at + 4 + static_cast<qsizetype>(size));
      if (opcode == kClose) {
        socket->write(Frame(kClose, payload.left(2)));
        Forget(socket);
        socket->disconnectFromHost();
        return;
      }
      if (opcode == kPing) Write(socket, Frame(kPong, payload));
    }
  }

  // Says goodbye with `code` and lets the client go once that has been sent.
  void Leave(QTcpSocket* socket, quint16 code) {
    socket->write(CloseFrame(code));
    Forget(socket);
    socket->disconnectFromHost();
  }

  void Drop(QTcpSocket* socket) {
    if (!Forget(socket)) return;
    socket->abort();
    socket->deleteLater();
  }

  // Takes the socket off every list; it is deleted once it has gone. False if it was on none.
  bool Forget(QTcpSocket* socket) {
    const auto off = [socket](std::vector<QTcpSocket*>& list) {
      const auto at = std::find(list.begin(), list.end(), socket);
      if (at == list.end()) return false;
      list.erase(at);
      return true;
    };
    const bool known = off(pending_) || off(clients_);
    if (!known) return false;
    input_.erase(socket);
    socket->disconnect(&server_);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
      socket->deleteLater();
    } else {
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
    return true;
  }

  // The sockets are its children, so they go with it.
  QTcpServer server_;
  std::vector<QTcpSocket*> pending_;  // in their handshake, oldest first
  std::vector<QTcpSocket*> clients_;
  std::map<QTcpSocket*, QByteArray> input_;  // what each has sent and is not yet read
};

}  // namespace
}  // namespace kw

extern "C" Q_DECL_EXPORT kw::WebSocketHub* kw_make_websocket_hub_1() {
  return new kw::Hub;
}
