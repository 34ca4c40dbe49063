/*
 * Translates the two display settings between their stored text and a DisplayChoices. Reading
 * checks each value by itself, so a bad zoom is reported without losing a good full-screen choice,
 * and the bad value leaves the default the structure starts with. Writing stores one value at a
 * time, under the same keys.
 */
#include "port/display/display_choices.h"

#include "platform/errors/runtime_error.h"
#include "platform/store/settings_store.h"
#include "port/display/zoom.h"
#include "settings/stored_keys.h"

#include <QCoreApplication>

namespace kw {

DisplayChoices ReadDisplayChoices(const SettingsStore& store,
                                  const std::function<void(const QString&)>& warn) {
  DisplayChoices choices;
  const QString where = store.Location(kStoreApp);
  const QString program = QCoreApplication::applicationName();
  const QString zoom_text = ReadStored(store, kZoom);
  const StoredZoom zoom = ParseZoom(zoom_text);
  if (zoom.valid) {
    choices.zoom = zoom.chosen;
  } else {
    // One arg call fills all five places, so a "%1" inside the stored text stays as it is.
    warn(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is no zoom; the zoom is chosen to "
                        "fit the screen")
             .arg(program, kZoom.Section(), kZoom.Key(), QuoteForReport(zoom_text),
                  QuoteForReport(where)));
  }
  const QString full_text = ReadStored(store, kFullScreen);
  // Spaces around the digit are ignored: " 1 " means full screen, while "01" is reported and
  // leaves the window.
  if (full_text.trimmed() == QLatin1String("1")) {
    choices.full_screen = true;
  } else if (full_text.trimmed() != QLatin1String("0")) {
    warn(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is neither 0 nor 1; the game opens "
                        "in a window")
             .arg(program, kFullScreen.Section(), kFullScreen.Key(), QuoteForReport(full_text),
                  QuoteForReport(where)));
  }
  return choices;
}

void StoreZoom(SettingsStore& store, std::optional<double> zoom) {
  WriteStored(store, kZoom, ZoomText(zoom));
}

void StoreFullScreen(SettingsStore& store, bool on) {
  WriteStored(store, kFullScreen, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace kw
