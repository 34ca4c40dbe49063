#include "port/accessibility.h"

#include "platform/widgets.h"
#include "scenario/form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace kw {

namespace {

constexpr char kTextProperty[] = "kwReadsAsText";

// A label that takes clicks, read as a button: its name is its accessible name or its caption,
// and pressing it clicks it.
class ClickLabelAccessible final : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessible(ClickLabel* label)
      : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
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
    return new QAccessibleWidget(widget, QAccessible::StaticText);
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
}

void MessageReader::MessageShown(const ShownMessage& message) {
  // Setting the name tells the screen reader that it changed.
  window_.msg1->setAccessibleName(Spoken(message));
}

}  // namespace kw
