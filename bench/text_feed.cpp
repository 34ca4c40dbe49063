// What the text feed costs for each message it sends: to the clipboard and to four WebSocket
// clients on the loopback address, until each has the message (the clients, in this same
// process, are counted in), against the same message typed at the fastest speed in the game
// window.
// Processor time, per message.
#include "port/text_feed.h"
#include "bench/typed_message.h"
#include "platform/settings_store.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/stored_keys.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>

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
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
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
  double typed = 0, fed = 0;
  for (auto _ : state) {
    typed = TypedMessageMs(200);
    fed = FedMs(200);
  }
  state.counters["typed_at_once_ms"] = typed;
  state.counters["fed_ms"] = fed;
  state.counters["ratio"] = fed / typed;
}

BENCHMARK(BM_TextFeed)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
