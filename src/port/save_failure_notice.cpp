#include "port/save_failure_notice.h"

#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "settings/stored_keys.h"
#include "window_look.h"

#include <QApplication>
#include <QMessageBox>

namespace kw {

QString SaveFailureText(const QString& file, const QString& why) {
  return QStringLiteral(
             "The place and the progress could not be saved to %1 (%2). The game plays on and "
             "saves them at the next chance.")
      .arg(QuoteForReport(file), QuoteForReport(why));
}

void TellSaveFailures(SettingsStore& store) {
  store.OnWriteFailure([&store](const QString& why) {
    // Shown and left: a write comes from the middle of play, where a loop of a box's own would
    // run the game's handlers under it.
    QMessageBox* box = MakeMessageBox(QMessageBox::Warning, kGameTitle,
                                      SaveFailureText(store.Location(kStoreApp), why),
                                      QApplication::activeWindow())
                           .release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
  });
}

}  // namespace kw
