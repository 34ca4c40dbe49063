// The text feed's WebSocket server, built as a module of its own (kw_pellimor-websocket.so) that
// the program loads the first time the feed listens: only this links Qt WebSockets, and through
// it Qt Network.

#include "port/websocket_hub.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <vector>

namespace kw {
namespace {

class Hub final : public WebSocketHub {
 public:
  Hub() : server_(QCoreApplication::applicationName(), QWebSocketServer::NonSecureMode) {
    QObject::connect(&server_, &QWebSocketServer::newConnection, &server_, [this] {
      while (QWebSocket* client = server_.nextPendingConnection()) Admit(client);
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
    for (QWebSocket* client : std::vector<QWebSocket*>(clients_)) {
      client->disconnect(&server_);
      client->close(QWebSocketProtocol::CloseCodeGoingAway);
      // Deleted once it has gone, or with the hub.
      QObject::connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
    }
    clients_.clear();
  }

  bool Listening() const override { return server_.isListening(); }
  int Clients() const override { return static_cast<int>(clients_.size()); }

  void Send(const QString& text) override {
    // Dropping a client changes the list.
    for (QWebSocket* client : std::vector<QWebSocket*>(clients_)) {
      client->sendTextMessage(text);
      if (client->bytesToWrite() > kClientBacklog) {
        client->abort();
        Drop(client);
      }
    }
  }

 private:
  void Admit(QWebSocket* client) {
    client->setParent(&server_);
    // Whatever a client sends is read by the protocol and dropped; these keep each piece small.
    client->setMaxAllowedIncomingFrameSize(kClientFrameLimit);
    client->setMaxAllowedIncomingMessageSize(kClientFrameLimit);
    clients_.push_back(client);
    QObject::connect(client, &QWebSocket::disconnected, &server_, [this, client] { Drop(client); });
    // The protocol answers each ping by itself, so a client that sends pings and reads nothing
    // would have the answers pile up: whatever it sends, it is held to the limit of what may wait
    // for it, once what it sent has been taken in (this runs after the protocol's own handler).
    if (QAbstractSocket* socket = ConnectionOf(*client)) {
      QObject::connect(socket, &QIODevice::readyRead, &server_, [this, client] {
        if (client->bytesToWrite() <= kClientBacklog) return;
        client->abort();
        Drop(client);
      });
    }
  }

  // The server's connection a client speaks over: the library keeps it, not the client.
  QAbstractSocket* ConnectionOf(const QWebSocket& client) const {
    for (QAbstractSocket* socket : server_.findChildren<QAbstractSocket*>()) {
      if (socket->peerPort() == client.peerPort() && socket->localPort() == client.localPort() &&
          socket->peerAddress() == client.peerAddress())
        return socket;
    }
    return nullptr;
  }

  void Drop(QWebSocket* client) {
    const auto at = std::find(clients_.begin(), clients_.end(), client);
    if (at == clients_.end()) return;
    clients_.erase(at);
    client->disconnect(&server_);
    client->deleteLater();
  }

  // The clients are its children, so they go with it.
  QWebSocketServer server_;
  std::vector<QWebSocket*> clients_;
};

}  // namespace
}  // namespace kw

extern "C" Q_DECL_EXPORT kw::WebSocketHub* kw_make_websocket_hub_1() {
  return new kw::Hub;
}
