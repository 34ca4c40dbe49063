#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace kw::test {

// A port of the loopback address that nothing listens on just now.
inline quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

}  // namespace kw::test
