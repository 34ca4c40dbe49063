/*
 * Sends messages the game shows as text to the clipboard, to WebSocket clients, or to both. The
 * constructor reads the switches from the store and starts the server if a port is set; the
 * setters later change the clipboard and WebSocket switches and write them back. A WindowFeed
 * passes its window's messages through hurried_, whose callback turns them into text and calls
 * Send. A port that cannot be served leads to a warning and leaves the rest running.
 */
#include "port/feed/text_feed.h"

#include "lookup/dictionaries.h"
#include "lookup/ruby_markup.h"
#include "platform/errors/runtime_error.h"
#include "platform/store/settings_store.h"
#include "port/message_text.h"
#include "settings/stored_keys.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace kw {

namespace {

QString Program() {
  return QCoreApplication::applicationName();
}

// The text with its readings in ruby markup; until the dictionaries are there, or on a machine
// without them, the text alone, as HTML all the same.
QString WithReadings(const QString& text, const QString* hero_name) {
  const WordSplitter* splitter = Dictionaries::Shared().Splitter();
  return splitter ? RubyMarkup(text, *splitter, hero_name ? *hero_name : QString())
                  : text.toHtmlEscaped();
}

}  // namespace

TextFeed::TextFeed(SettingsStore& store, Warn warn) : store_(store), warn_(std::move(warn)) {
  // ReadStore and Listen both report through warn_, so it must be callable before either runs.
  if (!warn_) warn_ = WarnOnStandardError;
  ReadStore();
  if (port_ != 0) Listen();
}

TextFeed::~TextFeed() {
  StopServing();
}

void TextFeed::ReadStore() {
  const QString where = QuoteForReport(store_.Location(kStoreApp));
  const QString clipboard_text = ReadStored(store_, kTextClipboard);
  if (clipboard_text.trimmed() == QLatin1String("1")) {
    clipboard_ = true;
  } else if (clipboard_text.trimmed() != QLatin1String("0")) {
    warn_(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is neither 0 nor 1; the text goes to "
                         "no clipboard")
              .arg(Program(), kTextClipboard.Section(), kTextClipboard.Key(),
                   QuoteForReport(clipboard_text), where));
  }
  const QString ruby_text = ReadStored(store_, kTextRuby);
  ruby_ = ruby_text.trimmed() == QLatin1String("1");
  if (!ruby_ && ruby_text.trimmed() != QLatin1String("0"))
    warn_(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is neither 0 nor 1; the WebSocket "
                         "sends no readings")
              .arg(Program(), kTextRuby.Section(), kTextRuby.Key(), QuoteForReport(ruby_text),
                   where));
  const QString port_text = ReadStored(store_, kTextWebSocket);
  bool number = false;
  const uint port = port_text.trimmed().toUInt(&number, 10);
  if (number && port <= 0xFFFF) {
    port_ = static_cast<quint16>(port);
    // A stored 0 leaves offered_port_ at its default, so switching on later still has a port to
    // use.
    if (port_ != 0) offered_port_ = port_;
  } else {
    warn_(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is no port (1 to 65535, or 0 for "
                         "none); the text goes to no WebSocket")
              .arg(Program(), kTextWebSocket.Section(), kTextWebSocket.Key(),
                   QuoteForReport(port_text), where));
  }
}

bool TextFeed::Serving() const {
  return hub_ && hub_->Listening();
}

void TextFeed::Listen() {
  // The readings' dictionaries load meanwhile, off the window's thread.
  if (ruby_) Dictionaries::Shared().Load();
  QString why;
  if (!hub_) hub_ = LoadWebSocketHub(&why);
  // A failure leaves port_ as it was, so WebSocketPort() still names the port while nothing is
  // served; SetWebSocket(true) then tries again.
  if (hub_ && hub_->Listen(port_, &why)) return;
  // The game plays on without it.
  warn_(QStringLiteral("%1: warning: [%2] %3=%4 in %5: port %4 of 127.0.0.1 cannot be served "
                       "(%6); the text goes to no WebSocket")
            .arg(Program(), kTextWebSocket.Section(), kTextWebSocket.Key(), QString::number(port_),
                 QuoteForReport(store_.Location(kStoreApp)), why));
}

void TextFeed::StopServing() {
  if (hub_) hub_->Close();
}

void TextFeed::SetToClipboard(bool on) {
  clipboard_ = on;
  WriteStored(store_, kTextClipboard, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TextFeed::SetWebSocket(bool on) {
  if (on && Serving()) return;
  StopServing();
  // Switching off leaves offered_port_ alone, so the same port comes back on. The choice is stored
  // before Listen runs and stays stored even if the port cannot be served.
  port_ = on ? offered_port_ : 0;
  WriteStored(store_, kTextWebSocket, QString::number(port_));
  if (on) Listen();
}

void TextFeed::Send(const QString& text) {
  if (clipboard_) QGuiApplication::clipboard()->setText(text);
  // Readings go to the WebSocket alone; the clipboard gets the plain text. The hero's name is read
  // through its pointer when readings are made, so that string must still exist then.
  if (hub_) hub_->Send(ruby_ ? WithReadings(text, hero_name_) : text);
}

QString TextFeed::TextOf(const ShownMessage& message) {
  return MessageText(message.speaker, message.lines.join(QLatin1Char('\n')));
}

// The callback holds this object's address, so a WindowFeed must stay where it was made. feed_
// turns null when the feed is deleted, and the callback then sends nothing.
WindowFeed::WindowFeed(TextFeed* feed)
    : feed_(feed), hurried_([this](const ShownMessage& message) {
        if (feed_) feed_->Send(TextFeed::TextOf(message));
      }) {}

void WindowFeed::MessageShown(const ShownMessage& message, bool hurried) {
  if (!feed_ || !feed_->On()) return;
  hurried_.Shown(message, hurried);
}

void WindowFeed::HurryEnded() {
  hurried_.HurryEnded();
}

}  // namespace kw
