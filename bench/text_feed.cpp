// What the text feed costs for each message it sends: to the clipboard and to four WebSocket
// clients on the loopback address, until each has the message (the clients, in this same
// process, are counted in), against the same message typed at the fastest speed in the game
// window.
// Processor time, per message. Then the game's memory while one client floods the server with
// pings and reads none of the answers, against one client that connects and sends nothing.
#include "port/feed/text_feed.h"
#include "bench/bench_support.h"
#include "bench/typed_message.h"
#include "platform/store/settings_store.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/stored_keys.h"
#include "tests/support/free_port.h"
#include "tests/support/websocket_upgrade.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Runs the event loop until `done`; false if that takes more than ten seconds.
template <typename Done>
bool Until(Done done) {
  const qint64 until = QDateTime::currentMSecsSinceEpoch() + 10000;
  while (!done()) {
    if (QDateTime::currentMSecsSinceEpoch() > until) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  return true;
}

double FedMs(int messages) {
  const quint16 port = kw::test::FreePort();
  kw::MemorySettingsStore store;
  kw::WriteStored(store, kw::kTextClipboard, QStringLiteral("1"));
  kw::WriteStored(store, kw::kTextWebSocket, QString::number(port));
  kw::TextFeed feed(store, [](const QString&) {});
  std::vector<std::unique_ptr<QWebSocket>> clients;
  int received = 0;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<QWebSocket>());
    QObject::connect(clients.back().get(), &QWebSocket::textMessageReceived,
                     [&received](const QString&) { ++received; });
    clients.back()->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
  }
  if (!Until([&] { return feed.Clients() == 4; })) return -1;
  kw::ShownMessage message;
  message.speaker = QStringLiteral("リコ");
  message.lines = kStoryMessage.split(u',').mid(2);
  const double start = ProcessorMs();
  for (int i = 0; i < messages; ++i) {
    feed.Send(kw::TextFeed::TextOf(message));
    if (!Until([&] { return received == 4 * (i + 1); })) return -1;
  }
  return (ProcessorMs() - start) / messages;
}

void BM_TextFeed(benchmark::State& state) {
  CountAgainstTyping(state, "fed_ms", FedMs);
}

BENCHMARK(BM_TextFeed)->Iterations(3)->Unit(benchmark::kMillisecond);

struct Flooded {
  double peak_mib = -1, kept_mib = -1;
  bool dropped = false;
};

// A raw client that upgrades, stops reading, and sends `pings` pings of 125 bytes; how far the
// process's memory rose meanwhile, and what it still held once the client had gone.
Flooded Flood(int pings) {
  const quint16 port = kw::test::FreePort();
  kw::MemorySettingsStore store;
  kw::WriteStored(store, kw::kTextWebSocket, QString::number(port));
  kw::TextFeed feed(store, [](const QString&) {});
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port);
  if (!Until([&] { return client.state() == QAbstractSocket::ConnectedState; })) return {};
  client.write(kw::test::kWebSocketUpgrade);
  QByteArray answer;
  if (!Until([&] {
        answer += client.readAll();
        return answer.contains("\r\n\r\n") && feed.Clients() == 1;
      }))
    return {};
  client.setReadBufferSize(1);
  client.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1024);
  if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", clear);
    std::fclose(clear);
  }
  const long start = StatusKiB("VmRSS");
  const QByteArray ping = QByteArray("\x89\xfd\0\0\0\0", 6) + QByteArray(125, 'p');
  const QByteArray chunk = ping.repeated(1000);
  for (int sent = 0; sent < pings && client.state() == QAbstractSocket::ConnectedState;
       sent += 1000) {
    client.write(chunk);
    Until([&] {
      return client.bytesToWrite() == 0 || client.state() != QAbstractSocket::ConnectedState;
    });
  }
  Until([&] { return true; });
  Flooded figures;
  figures.dropped = feed.Clients() == 0;
  figures.peak_mib = static_cast<double>(StatusKiB("VmHWM") - start) / 1024.0;
  client.abort();
  Until([&] { return feed.Clients() == 0; });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  figures.kept_mib = static_cast<double>(StatusKiB("VmRSS") - start) / 1024.0;
  return figures;
}

void Pings(benchmark::State& state, int pings) {
  Flooded figures;
  for (auto _ : state) figures = Flood(pings);
  state.counters["peak_MiB"] = figures.peak_mib;
  state.counters["kept_MiB"] = figures.kept_mib;
  state.counters["dropped"] = figures.dropped ? 1 : 0;
}

void BM_QuietClient(benchmark::State& state) {
  Pings(state, 0);
}
BENCHMARK(BM_QuietClient)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PingFloodOfAMillion(benchmark::State& state) {
  Pings(state, 1000000);
}
BENCHMARK(BM_PingFloodOfAMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
