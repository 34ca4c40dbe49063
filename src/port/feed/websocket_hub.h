#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace kw {

// The text feed's WebSocket server: clients on the loopback address (127.0.0.1 only), each sent
// every message as one text frame. It lives in a module of its own beside the program
// (src/port/feed/websocket/), loaded the first time the feed listens, so that a run with the
// WebSocket off never maps Qt WebSockets or Qt Network. Nothing here names their types.
class WebSocketHub {
 public:
  // A client with more than this still to be sent to it after a message is dropped.
  static constexpr qint64 kClientBacklog = qint64{1} << 20;
  // The largest frame and message a client may send: room for the protocol's own frames (a
  // ping, a close with its reason), none for anything the game would have to hold.
  static constexpr quint64 kClientFrameLimit = 1024;

  virtual ~WebSocketHub() = default;

  // Listens at `port` of 127.0.0.1; false, with the system's reason in `error`, if it cannot.
  virtual bool Listen(quint16 port, QString* error) = 0;
  // Stops listening and lets every client go.
  virtual void Close() = 0;
  virtual bool Listening() const = 0;
  // The clients that have connected and not been dropped.
  virtual int Clients() const = 0;
  // Sends `text` to every client as one text frame, dropping those that do not keep up.
  virtual void Send(const QString& text) = 0;
};

// The module's one exported function, by this name: a new hub, owned by the caller. The number
// in the name changes with the class above, so a module of another build is not taken for one.
#define KW_WEBSOCKET_HUB_FACTORY "kw_make_websocket_hub_1"
using MakeWebSocketHub = WebSocketHub* (*)();

// A hub from the module beside the running program, loaded on the first call and kept for the
// rest of the run; null, with why in `error`, if the module cannot be loaded.
std::unique_ptr<WebSocketHub> LoadWebSocketHub(QString* error);

}  // namespace kw
