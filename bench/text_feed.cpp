// What the text feed costs for each message it sends: to the clipboard and to four WebSocket
// clients on the loopback address, until each has the message (the clients, in this same
// process, are counted in), against the same message typed at once in the game window.
// Processor time, per message.
#include "port/text_feed.h"
#include "bench/bench_support.h"
#include "platform/settings_store.h"
#include "scenario/form1.h"
#include "scenario/headless_game.h"
#include "settings/stored_keys.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>

#include <ctime>
#include <memory>
#include <vector>

namespace {

double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A message of the bundled story's size: a speaker and three rows.
const QString kPayload = QStringLiteral(
    "1,リコ,時計の町へようこそ。今日は星祭りの二日前です。,広場の鐘が鳴ったら、塔へ行きましょう。,"
    "ラファエルさんも一緒に。");

double TypedMs(int messages) {
  QTemporaryDir dir;
  kw::HeadlessGame headless{kw::DataFolder(dir.path())};
  kw::ResetSettings(headless.game.settings);
  kw::Form1 window(headless.game);
  window.show();
  window.tm_Start.SetEnabled(false);
  const double start = ProcessorMs();
  for (int i = 0; i < messages; ++i) {
    window.message.msg1_image.Cls();
    window.ShowMessage(kPayload);
  }
  return (ProcessorMs() - start) / messages;
}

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
  message.lines = kPayload.split(u',').mid(2);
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
    typed = TypedMs(200);
    fed = FedMs(200);
  }
  state.counters["typed_at_once_ms"] = typed;
  state.counters["fed_ms"] = fed;
  state.counters["ratio"] = fed / typed;
}

BENCHMARK(BM_TextFeed)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

KW_BENCHMARK_MAIN()
