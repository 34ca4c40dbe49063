/*
 * Adds the save, load and skip rows to the comforts menu and translates the skip choice to and
 * from its stored text. The skip button takes its first state from the store and writes each later
 * toggle straight back.
 */
#include "port/moment_rows.h"

#include "port/comforts_menu.h"
#include "settings/stored_keys.h"

#include <QPushButton>

namespace kw {

bool SkipsReadOnly(const SettingsStore& store) {
  return ReadStored(store, kSkipMode) != QLatin1String("all");
}

void SetSkipsReadOnly(SettingsStore& store, bool read_only) {
  WriteStored(store, kSkipMode, read_only ? QStringLiteral("read") : QStringLiteral("all"));
}

void AddMomentRows(ComfortsMenu& menu, SettingsStore& store,
                   const std::function<void(bool saving)>& open_slots) {
  menu.AddControl(QStringLiteral("セーブ"), [open_slots] { open_slots(true); });
  menu.AddControl(QStringLiteral("ロード"), [open_slots] { open_slots(false); });
  QPushButton* read_only = menu.AddControl(QStringLiteral("スキップ：既読のみ"), {});
  read_only->setCheckable(true);
  read_only->setChecked(SkipsReadOnly(store));
  read_only->setAccessibleDescription(QStringLiteral("読んだメッセージだけを飛ばす"));
  // Connected after setChecked(), so that showing the stored choice does not write it again. The
  // store is held by reference and must outlive the button.
  QObject::connect(read_only, &QPushButton::toggled, read_only,
                   [&store](bool on) { SetSkipsReadOnly(store, on); });
}

}  // namespace kw
