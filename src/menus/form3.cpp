#include "menus/form3.h"

#include <QLineEdit>
#include <QPushButton>

namespace kw {

Form3::Form3(Game& game, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), game_(game) {
  setFixedSize(419, 49);
  Text1 = new QLineEdit(this);
  Text1->setGeometry(208, 16, 145, 25);
  Command2 = new QPushButton(QStringLiteral("OK"), this);
  Command2->setGeometry(368, 16, 41, 25);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form3::Command2_Click() {
  const QString text = Text1->text();
  const QString name = text.trimmed().isEmpty() ? kDefaultHeroName : text;
  game_.settings.chara_Name = name;
  WriteCharaName(game_.sys.store, name);
  close();
}

}  // namespace kw
