#include "port/save_slots.h"

#include "platform/user_files.h"

namespace kw {

QString SaveSlots::FileName(int slot) {
  if (slot == kQuick) return QStringLiteral("saves/quick.sav");
  return QStringLiteral("saves/%1.sav").arg(slot, 2, 10, QLatin1Char('0'));
}

SaveSlots::Held SaveSlots::Read(int slot) const {
  Held held;
  const QString name = FileName(slot);
  const auto bytes = files_.Read(name, kMomentFileMax);
  if (!bytes) {
    // Absent, or there and unreadable (too large, a folder, no permission to read).
    held.state = files_.Exists(name) ? Held::State::kUnreadable : Held::State::kEmpty;
    return held;
  }
  const auto moment = DecodeMoment(*bytes);
  if (!moment) {
    held.state = Held::State::kUnreadable;
    return held;
  }
  held.state = Held::State::kMoment;
  held.moment = *moment;
  return held;
}

QString SaveSlots::Write(int slot, const SavedMoment& moment) {
  return files_.Write(FileName(slot), EncodeMoment(moment));
}

bool SaveSlots::Delete(int slot) {
  return files_.Remove(FileName(slot));
}

}  // namespace kw
