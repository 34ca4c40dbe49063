/*
 * Keeps the switch for the readings in memory and in the store. The constructor takes the stored
 * value, and Set() changes both together. Whenever the switch ends up on, the shared dictionaries
 * are told to load, so that they can be there before a message needs them.
 */
#include "port/look_up/readings.h"

#include "lookup/dictionaries.h"
#include "platform/errors/runtime_error.h"
#include "platform/store/settings_store.h"
#include "platform/tool_command_line.h"
#include "settings/stored_keys.h"

#include <QCoreApplication>

namespace kw {

Readings::Readings(SettingsStore& store, const std::function<void(const QString&)>& warn)
    : store_(store) {
  const QString text = ReadStored(store, kLookUpReadings).trimmed();
  // Blanks around the value are trimmed off first, so " 1 " switches the readings on, while "01"
  // leaves them off and is reported.
  on_ = text == QLatin1String("1");
  if (!on_ && text != QLatin1String("0")) {
    const QString line =
        QStringLiteral(
            "%1: warning: [%2] %3=\"%4\" in %5 is neither 0 nor 1; no readings are "
            "shown over the kanji")
            .arg(QCoreApplication::applicationName(), kLookUpReadings.Section(),
                 kLookUpReadings.Key(), QuoteForReport(text),
                 QuoteForReport(store.Location(kStoreApp)));
    if (warn) {
      warn(line);
    } else {
      PrintLine(stderr, line);
    }
  }
  if (on_) Dictionaries::Shared().Load();
}

void Readings::Set(bool on) {
  on_ = on;
  WriteStored(store_, kLookUpReadings, on ? QStringLiteral("1") : QStringLiteral("0"));
  if (on_) Dictionaries::Shared().Load();
}

}  // namespace kw
