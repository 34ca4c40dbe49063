// What one client of the text feed's WebSocket costs the game: the server listens in a child
// process with no client (the baseline), then a client connects and is sent a message; the
// child reports how far its resident memory rose (client_MiB) and whether a TLS library
// (libssl, libcrypto) was mapped then (tls_mapped). The client is a plain TCP socket of the same
// process that makes the handshake itself, so nothing of its own maps TLS either.
#include "bench/bench_support.h"
#include "port/feed/websocket_hub.h"
#include "tests/support/free_port.h"
#include "tests/support/websocket_upgrade.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>

#include <cstdio>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace {

double ResidentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1
             ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20)
             : -1;
}

bool TlsMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = maps.readAll();
  return text.contains("/libssl.so") || text.contains("/libcrypto.so");
}

// Runs the event loop until `done`, for at most ten seconds.
template <typename Done>
bool Until(Done done) {
  const QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

int Child(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString error;
  const std::unique_ptr<kw::WebSocketHub> hub = kw::LoadWebSocketHub(&error);
  if (!hub) return 1;
  const quint16 port = kw::test::FreePort();
  if (!hub->Listen(port, &error)) return 1;
  QCoreApplication::processEvents();
  const double before = ResidentMiB();

  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port);
  client.write(kw::test::kWebSocketUpgrade);
  if (!Until([&] { return hub->Clients() == 1; })) return 1;
  hub->Send(QStringLiteral("リコ「時計の町へようこそ。」"));
  QByteArray received;
  if (!Until([&] {
        received += client.readAll();
        return received.contains("\x81");
      }))
    return 1;
  std::printf("%f %d\n", ResidentMiB() - before, TlsMapped() ? 1 : 0);
  return 0;
}

void BM_OneWebSocketClient(benchmark::State& state) {
  std::vector<double> added;
  int tls = 0;
  for (auto _ : state) {
    const ChildOutput child = RunSelf({"--child"});
    if (!child.ok) {
      state.SkipWithError("the child could not serve a client");
      return;
    }
    std::istringstream in(child.text);
    double mib = 0;
    int mapped = 0;
    in >> mib >> mapped;
    added.push_back(mib);
    tls += mapped;
  }
  state.counters["client_MiB"] = Median(added);
  state.counters["tls_mapped"] = tls;
}

BENCHMARK(BM_OneWebSocketClient)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN_WITH_CHILD(Child)
