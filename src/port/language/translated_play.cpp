/*
 * Finds the translation that the stored language or the locale asks for, and brings it to the
 * screen in two ways. An event filter on the whole application translates a window's own words as
 * it is shown, while TranslatedPlay supplies the story's messages and swaps in the written text
 * during a peek. Peeking depends on order: ShownInstead begins a message and clears both flags,
 * MessageWhole then allows the peek, and the key's press and release draw one text or the other.
 */
#include "port/language/translated_play.h"

#include "menus/form3.h"
#include "platform/errors/runtime_error.h"
#include "port/comforts/comforts_menu.h"
#include "port/input/comfort_keys.h"
#include "port/reading/backlog.h"
#include "port/saves/moments.h"
#include "port/saves/new_game_warning.h"
#include "port/saves/resume.h"
#include "port/saves/slot_panel.h"
#include "scenario/form1.h"
#include "settings/stored_keys.h"
#include "translation/window_words.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kw {

std::optional<Translation> LoadPlayerTranslation(const Game& game,
                                                 const std::function<void(const QString&)>& warn) {
  const QString stored = ReadStored(game.sys.store, kTextLanguage);
  // Read as a locale is ("en_GB.UTF-8" is en_GB).
  const QString language =
      stored.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0).trimmed();
  // A blank setting counts as not set and brings no warning. The name is checked without its
  // modifier and codeset: "de_DE.UTF-8@euro" is cut at the "@" to "de_DE.UTF-8", then at the "."
  // to "de_DE". The cut name serves this check alone; PlayerLanguages gets the stored text.
  if (!stored.trimmed().isEmpty() && !IsLanguageName(language))
    warn(QStringLiteral("%1: warning: [%2] %3=\"%4\" in %5 is no language's name (such as en or "
                        "pt_BR); the language is chosen as if it were not set")
             .arg(QCoreApplication::applicationName(), kTextLanguage.Section(), kTextLanguage.Key(),
                  QuoteForReport(stored), QuoteForReport(game.sys.store.Location(kStoreApp))));
  const QStringList languages = PlayerLanguages(stored);
  ChosenTranslation chosen = ChooseTranslation(game.sys.data, languages);
  if (chosen.problem)
    warn(QStringLiteral("%1: warning: %2; the story is played as written")
             .arg(QCoreApplication::applicationName(), chosen.problem->Line()));
  // A member of a local variable is not moved on return by itself, hence the std::move.
  return std::move(chosen.translation);
}

namespace {

class WindowsTranslator final : public QObject {
 public:
  explicit WindowsTranslator(const Translation& translation) : translation_(translation) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Before the window's own show handling, so a box is sized for the words it shows.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      // The name entry, the backlog and the comforts menu lie inside the game window, shown
      // after it.
      if (widget->isWindow() || qobject_cast<Form3*>(widget) || qobject_cast<WindowPanel*>(widget))
        TranslateWords(*widget, translation_);
    }
    // False lets the show event go on to the widget, which still has to handle it.
    return false;
  }

 private:
  const Translation& translation_;
};

}  // namespace

// The context for a panel is its class name without the namespace: "kw::Name" gives "Name".
std::vector<WindowWords> PortWindowWords() {
  return {{kBoxContext,
           {NewGameWarningText(), Resume::kAsked, Backlog::kGoBackQuestion,
            SlotPanel::kOverwriteQuestion, SlotPanel::kDeleteQuestion, Moments::kNoQuickSave,
            Moments::kUnreadable, Moments::kChapterChanged}},
          {QString::fromLatin1(ComfortsMenu::staticMetaObject.className())
               .section(QStringLiteral("::"), -1),
           ComfortsMenu::Words()},
          {QString::fromLatin1(BacklogPanel::staticMetaObject.className())
               .section(QStringLiteral("::"), -1),
           {BacklogPanel::HintWords()}}};
}

std::unique_ptr<QObject> TranslateWindowsAsShown(const Translation& translation) {
  return std::make_unique<WindowsTranslator>(translation);
}

TranslatedPlay::TranslatedPlay(Form1& window, const Game& game, const Translation* translation)
    : window_(window), messages_(game, translation, window.message.msg1_image.font) {}

// Clearing peeking_ matters when the key is still held as the next message begins: its later
// release then does nothing, instead of drawing the new message whole before it is typed.
std::optional<MessageInstead> TranslatedPlay::ShownInstead(int line, const QStringList& written) {
  whole_ = false;
  peeking_ = false;
  return messages_.ShownInstead(line, written);
}

// The test of peeking_ also keeps the repeated presses of a held key from drawing the message
// again.
void TranslatedPlay::KeyPressed(const QKeyEvent& event) {
  if (!messages_.Translated() || !whole_ || peeking_ || !IsKeyOf(Comfort::kPeekOriginal, event))
    return;
  peeking_ = true;
  window_.message.DrawWhole(messages_.Written());
}

void TranslatedPlay::KeyReleased(const QKeyEvent& event) {
  if (!peeking_ || !IsKeyOf(Comfort::kPeekOriginal, event)) return;
  peeking_ = false;
  if (messages_.Translated()) window_.message.DrawWhole(*messages_.Translated());
}

}  // namespace kw
