#include "translation/window_words.h"

#include "game.h"
#include "menus/form0.h"
#include "menus/form2.h"
#include "menus/form3.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "platform/widgets/widgets.h"
#include "scenario/form1.h"
#include "window_look.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include <functional>

namespace kw {

namespace {

bool IsWord(const QString& text) {
  for (const QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

// Each control's text that a player reads, with the way to put another in its place.
struct Place {
  QWidget* control;
  QString text;
  std::function<void(const QString&)> set;
};

std::vector<Place> Places(QWidget& window) {
  std::vector<Place> places;
  // A part of a window (the name entry's strip) has a title no one reads.
  if (window.isWindow())
    places.push_back({&window, window.windowTitle(),
                      [&window](const QString& text) { window.setWindowTitle(text); }});
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // A control kept out of sight for good (the game window's hidden button) shows nothing.
    if (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
    if (auto* label = qobject_cast<QLabel*>(child)) {
      // A translation is someone else's file: what it says shows as written, never as markup
      // that could show any picture on the machine or have a device read whole.
      if (label->pixmap().isNull())
        places.push_back({label, label->text(), [label](const QString& t) {
                            label->setTextFormat(Qt::PlainText);
                            label->setText(t);
                          }});
    } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
      places.push_back(
          {button, button->text(), [button](const QString& t) { button->setText(t); }});
    } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
      places.push_back({group, group->title(), [group](const QString& t) { group->setTitle(t); }});
    }
  }
  return places;
}

}  // namespace

QString WordsContext(const QWidget& window) {
  if (qobject_cast<const QMessageBox*>(&window)) return kBoxContext;
  const QString name = QString::fromLatin1(window.metaObject()->className());
  return name.section(QStringLiteral("::"), -1);
}

QStringList WordsOf(const QWidget& window) {
  QStringList words;
  for (const Place& place : Places(const_cast<QWidget&>(window)))
    if (IsWord(place.text) && !words.contains(place.text)) words << place.text;
  return words;
}

void TranslateWords(QWidget& window, const Translation& translation) {
  const QString context = WordsContext(window);
  for (const Place& place : Places(window)) {
    if (!IsWord(place.text)) continue;
    std::optional<QString> translated = translation.Find(context, place.text);
    // A box's text may be words of its own and a quote of the story, a paragraph each (the
    // resume question): each paragraph is translated by itself.
    if (!translated && place.text.contains(QStringLiteral("\n\n"))) {
      QStringList paragraphs = place.text.split(QStringLiteral("\n\n"));
      bool any = false;
      for (QString& paragraph : paragraphs) {
        if (const std::optional<QString> found = translation.Find(context, paragraph)) {
          paragraph = *found;
          any = true;
        }
      }
      if (any) translated = paragraphs.join(QStringLiteral("\n\n"));
    }
    if (!translated) continue;
    const bool named_by_text = place.control->accessibleName() == place.text;
    place.set(*translated);
    if (named_by_text) place.control->setAccessibleName(*translated);
  }
}

namespace {

// The text a control shows now; a window's title is none of its controls'.
QString ShownText(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  return {};
}

// The width a control needs to show its text whole: a label that breaks its lines needs none
// beyond its own.
int NeededWidth(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control))
    return label->wordWrap() ? 0 : label->sizeHint().width();
  if (qobject_cast<const QAbstractButton*>(&control)) return control.sizeHint().width();
  return 0;
}

// Makes each of the game's windows headless in turn and hands it to `use`.
void ForEachWindow(Game& game, const std::function<void(QWidget&)>& use) {
  {
    Form0 title(game);
    use(title);
  }
  {
    Form1 window(game);
    use(window);
  }
  {
    Form2 dialog(game);
    use(dialog);
  }
  {
    Form3 entry(game);
    use(entry);
  }
  {
    Form4 chapters(game);
    use(chapters);
  }
  {
    Form5 profile;
    use(profile);
  }
}

}  // namespace

std::vector<ClippedWords> ClippedTranslations(Game& game, const Translation& translation) {
  std::vector<ClippedWords> clipped;
  ForEachWindow(game, [&](QWidget& window) {
    const std::vector<Place> places = Places(window);
    std::vector<int> as_written;
    for (const Place& place : places) as_written.push_back(NeededWidth(*place.control));
    TranslateWords(window, translation);
    for (size_t i = 0; i < places.size(); ++i) {
      const QWidget& control = *places[i].control;
      const QString shown = ShownText(control);
      if (&control == &window || shown == places[i].text) continue;
      const int needed = NeededWidth(control);
      if (needed > control.width() && needed > as_written[i])
        clipped.push_back({WordsContext(window), places[i].text, shown, needed, control.width()});
    }
  });
  return clipped;
}

std::vector<WindowWords> GameWindowWords(Game& game) {
  std::vector<WindowWords> all;
  const auto add = [&all](const QWidget& window) {
    all.push_back({WordsContext(window), WordsOf(window)});
  };
  ForEachWindow(game, add);
  WindowWords boxes{kBoxContext, {}};
  for (const auto& box : {MakeQuestionBox(kGameTitle, QString(), true),
                          MakeMessageBox(QMessageBox::NoIcon, kVersionBoxTitle, QString())})
    for (const QString& word : WordsOf(*box))
      if (!boxes.words.contains(word)) boxes.words << word;
  all.push_back(std::move(boxes));
  return all;
}

}  // namespace kw
