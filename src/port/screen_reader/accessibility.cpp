#include "port/screen_reader/accessibility.h"

#include "platform/widgets/event_watch.h"
#include "platform/widgets/widgets.h"
#include "port/message_text.h"
#include "port/screen_reader/line_edit_accessible.h"
#include "port/screen_reader/placed_accessible.h"
#include "scenario/form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace kw {

namespace {

constexpr char kTextProperty[] = "kwReadsAsText";
constexpr char kShownOnlyProperty[] = "kwListsShownChildrenOnly";
constexpr char kHiddenProperty[] = "kwHiddenFromReaders";

// A container whose hidden controls are left out of what a screen reader finds.
class ShownChildrenAccessible final : public PlacedAccessible {
 public:
  ShownChildrenAccessible(QWidget* widget, QAccessible::Role role)
      : PlacedAccessible(widget, role) {}

  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = Shown();
    if (index < 0 || index >= shown.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(Shown().indexOf(child->object())) : -1;
  }

 private:
  QList<QWidget*> Shown() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child && !child->isWindow() && !child->isHidden() &&
          !child->property(kHiddenProperty).toBool())
        shown << child;
    }
    return shown;
  }
};

// A label that takes clicks, read as a button: its name is its accessible name or its caption,
// and pressing it clicks it.
class ClickLabelAccessible final : public PlacedAccessible {
 public:
  explicit ClickLabelAccessible(ClickLabel* label) : PlacedAccessible(label, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    QString text = PlacedAccessible::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = static_cast<QLabel*>(widget())->text();
    return text;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) emit static_cast<ClickLabel*>(widget())->Click();
  }
};

QAccessibleInterface* Factory(const QString& /*classname*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* label = qobject_cast<ClickLabel*>(widget); label && label->Clickable())
    return new ClickLabelAccessible(label);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new LineEditAccessible(edit);
  if (widget->property(kTextProperty).toBool())
    return new PlacedAccessible(widget, QAccessible::StaticText);
  if (widget->property(kShownOnlyProperty).toBool())
    return new ShownChildrenAccessible(
        widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane);
  return nullptr;
}

// Makes the next reader's question about `widget` go to Factory again. Qt keeps the interface it
// made for an object until the object goes, and since Qt 6.8 it makes the window's and its
// controls' interfaces as they are built and shown, before the port marks them; the kind
// chosen then would stay.
void AskFactoryAgain(QWidget& widget) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void MarkAsText(QWidget& widget) {
  widget.setProperty(kTextProperty, true);
  AskFactoryAgain(widget);
}

void ListShownChildrenOnly(QWidget& widget) {
  widget.setProperty(kShownOnlyProperty, true);
  AskFactoryAgain(widget);
}

void HideFromReaders(QWidget& widget) {
  widget.setProperty(kHiddenProperty, true);
}

QString MessageReader::Spoken(const ShownMessage& message) {
  return MessageText(message.speaker, message.lines.join(QString()));
}

namespace {

// One voice of the message area: an object that takes the keyboard with the message as its
// name, which a screen reader speaks as the keyboard reaches it. It lies over the message area,
// draws nothing and takes no click; keys it does not take go on to the game window. It belongs
// to the window itself, not to the message area, which a screen reader would otherwise name
// too on the way in.
class MessageVoice final : public QWidget {
 public:
  MessageVoice(QWidget& window, const QWidget& area) : QWidget(&window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Focusable for screen readers, which speak only what can take the keyboard; never reached
    // by a click (it takes none) or by Tab.
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(QRect(area.mapTo(&window, QPoint()), area.size()));
    show();
  }
};

}  // namespace

MessageReader::MessageReader(Form1& window)
    : window_(window), hurried_([this](const ShownMessage& message) { Read(Spoken(message)); }) {
  // The chapter's title card is read as it comes up, as a message is.
  WatchEvent(*window.lbl_Chapter, QEvent::Show, [this] { Read(window_.lbl_Chapter->text()); });
  window.main->setAccessibleName(QStringLiteral("ステージ"));
  window.msg0->setAccessibleDescription(QStringLiteral("話している人"));
  MarkAsText(*window.msg1);
  window.msg1->setAccessibleDescription(QStringLiteral("メッセージ"));
  window.lbl_Next->setAccessibleName(QStringLiteral("次へ"));
  // The labels and pictures the window keeps hidden until a command shows them are not read.
  ListShownChildrenOnly(window);
  for (QWidget* control : window.findChildren<QWidget*>())
    if (!control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
      ListShownChildrenOnly(*control);
  for (QWidget*& voice : voices_) voice = new MessageVoice(window, *window.msg1);
}

bool MessageReader::HoldsKeyboard(const QWidget* widget) const {
  return widget && (widget == voices_[0] || widget == voices_[1]);
}

void MessageReader::MessageShown(const ShownMessage& message, bool hurried) {
  hurried_.Shown(message, hurried);
}

void MessageReader::ChapterEnded() {
  // The last message has been read; the keyboard, which a dialog after the chapter gives back,
  // goes back to the window itself, so that message is not read again.
  if (HoldsKeyboard(window_.focusWidget())) window_.setFocus(Qt::OtherFocusReason);
}

void MessageReader::HurryEnded() {
  hurried_.HurryEnded();
}

void MessageReader::Read(const QString& spoken) {
  // The whole message, for a reader that looks at the message area.
  window_.msg1->setAccessibleName(spoken);
  // A screen reader speaks what takes the keyboard, and a change of a name only when the
  // toolkit tells it the new name, which Qt 6.4 does not: so the message goes to the voice that
  // does not hold the keyboard, and the keyboard goes to it. Only from the window itself or the
  // other voice: never from the name entry's box or a dialog.
  QWidget* focus = window_.focusWidget();
  if (focus != nullptr && focus != &window_ && !HoldsKeyboard(focus)) return;
  QWidget* next = voices_[focus == voices_[0] ? 1 : 0];
  next->setAccessibleName(spoken);
  next->setFocus(Qt::OtherFocusReason);
}

}  // namespace kw
