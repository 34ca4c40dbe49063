#pragma once

#include <QByteArray>

namespace kw::test {

// What a raw client sends to have its connection upgraded to a WebSocket, with the key of the
// protocol's own example.
inline const QByteArray kWebSocketUpgrade = QByteArrayLiteral(
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");

}  // namespace kw::test
