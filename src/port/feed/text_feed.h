#pragma once

#include "port/feed/websocket_hub.h"
#include "port/reading/hurried_message.h"
#include "scenario/form1_listener.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace kw {

class SettingsStore;

// The text feed, for learners who read the game with dictionary tools: each message, once it is
// shown, goes out as text — the speaker, then the lines in 「」, one line end between lines, the
// hero's name in place — to the clipboard, where clipboard-reading dictionary pages look, and to
// every client of a WebSocket server on the loopback address (127.0.0.1 only), one text frame a
// message, which is what texthooker pages connect for.
//
// Both are off until the store's section [text] switches them on (Clipboard=1, WebSocket=<port>)
// or the comforts menu does; a value there that is no such value is reported once and that part
// stays off, and so does a port that cannot be served. The feed reads nothing that clients send
// beyond the protocol's own frames, and a client that does not take what it is sent fast enough
// is dropped rather than waited for. One feed serves the whole run, outliving the game windows.
//
// The server is a WebSocketHub from the module beside the program, loaded when the WebSocket is
// first switched on; a module that cannot be loaded is reported as a port that cannot be served.
class TextFeed final : public QObject {
  Q_OBJECT
 public:
  using Warn = std::function<void(const QString&)>;

  // The port the comforts menu serves on unless the store named another: texthooker pages
  // connect to it.
  static constexpr quint16 kTexthookerPort = 6677;

  // Reads the store's [text] section and serves what it switches on; reports a bad value or a
  // port that cannot be served through `warn` (standard error by default).
  explicit TextFeed(SettingsStore& store, Warn warn = {});
  ~TextFeed() override;

  bool ToClipboard() const { return clipboard_; }
  // The port switched on, 0 while the WebSocket is off.
  quint16 WebSocketPort() const { return port_; }
  // Whether the server listens: switched on, and the port could be served.
  bool Serving() const;
  // The clients that have connected and not been dropped.
  int Clients() const { return hub_ ? hub_->Clients() : 0; }
  bool On() const { return clipboard_ || Serving(); }

  // What the comforts menu switches, kept in the store. The WebSocket comes on at the port the
  // store named this run, or else at the texthookers' one.
  void SetToClipboard(bool on);
  void SetWebSocket(bool on);

  // Sends `text` to whatever is switched on.
  void Send(const QString& text);
  // Where the hero's name is read, which the readings leave as typed; none by default.
  void SetHeroName(const QString* name) { hero_name_ = name; }
  // What is sent for `message`.
  static QString TextOf(const ShownMessage& message);

 private:
  void ReadStore();
  void Listen();
  void StopServing();

  SettingsStore& store_;
  Warn warn_;
  bool clipboard_ = false;
  // [text] Ruby=1: the WebSocket's text as HTML with the readings in ruby markup.
  bool ruby_ = false;
  const QString* hero_name_ = nullptr;
  quint16 port_ = 0;
  quint16 offered_port_ = kTexthookerPort;
  // Made at the first Listen.
  std::unique_ptr<WebSocketHub> hub_;
};

// What one game window hands the feed: each message it shows, except those read again on the way
// to a kept place (which the caller leaves out); of the messages skip hurries past only the last,
// once skip stops there.
class WindowFeed {
 public:
  explicit WindowFeed(TextFeed* feed);

  void MessageShown(const ShownMessage& message, bool hurried);
  // Skip has stopped: the message it stopped at is sent.
  void HurryEnded();

 private:
  QPointer<TextFeed> feed_;
  HurriedMessage hurried_;
};

}  // namespace kw
