// The text feed's readings, as a page that shows HTML meets them over the WebSocket.

#include "lookup/dictionaries.h"
#include "lookup/edict_fixture.h"
#include "port/comforts_fixture.h"
#include "port/feed/text_feed.h"
#include "settings/stored_keys.h"
#include "support/free_port.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QWebSocket>

namespace kw::test {
namespace {

// Runs a text feed on a real WebSocket with a page connected to it, and collects the frames the
// page gets and the warnings the feed gives.
class RubyFeedTest : public ComfortsTest {
 protected:
  // The window goes first, as the comforts it plays with hold a plain pointer to the feed. The
  // feed goes here and not with the members, because its callback appends to `warnings`, which is
  // destroyed before `feed`.
  ~RubyFeedTest() override {
    window.reset();
    feed.reset();
  }
  // Serves at a free port of the loopback address, with the readings as the store says, and
  // connects a page.
  void Serve(const QString& ruby) {
    const quint16 port = FreePort();
    WriteStored(store, kTextWebSocket, QString::number(port));
    WriteStored(store, kTextClipboard, QStringLiteral("1"));
    WriteStored(store, kTextRuby, ruby);
    feed = std::make_unique<TextFeed>(store, [this](const QString& text) { warnings << text; });
    comforts.SetTextFeed(feed.get());
    QObject::connect(&page, &QWebSocket::textMessageReceived,
                     [this](const QString& frame) { frames << frame; });
    // The spy is set up before the page opens, so the signal cannot be missed. The wait is in real
    // time, which the test's clock does not move.
    QSignalSpy connected(&page, &QWebSocket::connected);
    page.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    ASSERT_TRUE(connected.wait(10000));
  }
  // Takes the oldest frame not yet read, waiting only if none has come. The marker turns a missing
  // frame into a readable mismatch.
  QString Received() {
    QSignalSpy received(&page, &QWebSocket::textMessageReceived);
    if (frames.isEmpty()) received.wait(10000);
    return frames.isEmpty() ? QStringLiteral("<nothing>") : frames.takeFirst();
  }

  SmallDictionaries dictionaries;
  std::unique_ptr<TextFeed> feed;
  QWebSocket page;
  QStringList frames;
  QStringList warnings;
};

TEST_F(RubyFeedTest, AskedForTheWebSocketSendsTheReadingsInRubyMarkupAndTheClipboardTheText) {
  WriteChapterText(0, {"8,1,リコ,時計の町へ<ようこそ>。", "8,1,リコ,＠の鐘が鳴った。"});
  // A hero named in kanji keeps the name as typed.
  game.settings.chara_Name = QStringLiteral("太郎");
  Serve(QStringLiteral("1"));
  // The dictionaries must be ready before the first message, or it could go out without readings.
  Dictionaries::Shared().WaitLoaded();
  Open();
  clock.Advance(3000);
  EXPECT_EQ(
      Received(),
      "リコ「<ruby>時計<rt>とけい</rt></ruby>の<ruby>町<rt>まち</rt></ruby>へ&lt;ようこそ&gt;。」");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "リコ「時計の町へ<ようこそ>。」");
  Key(Qt::Key_Return);
  clock.Advance(3000);
  // Only 鳴 carries a reading; its kana った stay outside the markup.
  EXPECT_EQ(Received(),
            "リコ「太郎の<ruby>鐘<rt>かね</rt></ruby>が<ruby>鳴<rt>な</rt></ruby>った。」");
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// "yes" is no valid value: it counts as off, with one warning that quotes it, and the dictionaries
// are never asked for.
TEST_F(RubyFeedTest, NotAskedForNothingIsLoadedAndABadValueIsToldOnce) {
  WriteChapterText(0, {"8,1,リコ,時計の町へ<ようこそ>。"});
  Serve(QStringLiteral("yes"));
  Open();
  clock.Advance(3000);
  EXPECT_EQ(Received(), "リコ「時計の町へ<ようこそ>。」");
  EXPECT_FALSE(Dictionaries::Shared().Asked());
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("Ruby=\"yes\""))) << warnings[0].toStdString();
}

}  // namespace
}  // namespace kw::test
