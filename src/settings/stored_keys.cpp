/*
 * Reads and writes values under one application name, each read passing along the key's own
 * default.
 */
#include "settings/stored_keys.h"

#include "platform/store/settings_store.h"

namespace kw {

QString ReadStored(const SettingsStore& store, const StoredKey& key) {
  return store.Read(kStoreApp, key.Section(), key.Key(), key.Default());
}

void WriteStored(SettingsStore& store, const StoredKey& key, const QString& value) {
  store.Write(kStoreApp, key.Section(), key.Key(), value);
}

QString StoredValuePlace(const SettingsStore& store, const StoredKey& key, const QString& text) {
  // One arg call fills all four places, so a "%4" inside a stored value stays as it is.
  return QStringLiteral("%1 %2=\"%3\" in %4")
      .arg(key.Section(), key.Key(), text, store.Location(kStoreApp));
}

}  // namespace kw
