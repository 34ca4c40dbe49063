#include "port/accessibility.h"

#include "platform/widgets.h"
#include "port/screen_ratio.h"
#include "scenario/form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScreen>

namespace kw {

namespace {

constexpr char kTextProperty[] = "kwReadsAsText";
constexpr char kShownOnlyProperty[] = "kwListsShownChildrenOnly";
constexpr char kHiddenProperty[] = "kwHiddenFromReaders";

// Where a control lies on the screen in the screen's own pixels: a screen reader's and a
// magnifier's coordinates, which at a zoom are not the windows' own. (Qt's bridge to the desktop
// hands on the windows' coordinates as they are.)
QRect OnScreen(const QWidget& widget) {
  const QRect logical(widget.mapToGlobal(QPoint()), widget.size());
  const QScreen* screen = widget.screen();
  return screen
             ? QRect(ToPlatformPoint(*screen, logical.topLeft()),
                     ToPlatformPoint(*screen, logical.bottomRight() + QPoint(1, 1)) - QPoint(1, 1))
             : logical;
}

// A widget as Qt reads it, with its place in the screen's pixels.
class PlacedAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QRect rect() const override { return widget()->isVisible() ? OnScreen(*widget()) : QRect(); }
};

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
  if (widget->property(kTextProperty).toBool())
    return new PlacedAccessible(widget, QAccessible::StaticText);
  if (widget->property(kShownOnlyProperty).toBool())
    return new ShownChildrenAccessible(
        widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane);
  return nullptr;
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
}

void ListShownChildrenOnly(QWidget& widget) {
  widget.setProperty(kShownOnlyProperty, true);
}

void HideFromReaders(QWidget& widget) {
  widget.setProperty(kHiddenProperty, true);
}

QString MessageReader::Spoken(const ShownMessage& message) {
  const QString lines = message.lines.join(QString());
  if (message.speaker.isEmpty()) return lines;
  return message.speaker + QStringLiteral("「") + lines + QStringLiteral("」");
}

MessageReader::MessageReader(Form1& window) : window_(window) {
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
}

void MessageReader::MessageShown(const ShownMessage& message, bool hurried) {
  if (hurried) {
    passed_ = Spoken(message);
    return;
  }
  passed_.clear();
  Read(Spoken(message));
}

void MessageReader::HurryEnded() {
  if (passed_.isEmpty()) return;
  Read(passed_);
  passed_.clear();
}

void MessageReader::Read(const QString& spoken) {
  QWidget& area = *window_.msg1;
  // Setting the name tells the screen reader that it changed.
  area.setAccessibleName(spoken);
  // The keyboard goes to the message area only from the window itself: never from the name
  // entry's box or a dialog.
  QWidget* focus = window_.focusWidget();
  if (focus == nullptr || focus == &window_) area.setFocus(Qt::OtherFocusReason);
}

}  // namespace kw
