#include "menus/form2.h"

#include <QPushButton>

namespace kw {

Form2::Form2(Game& game, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), game_(game) {
  setFixedSize(300, 300);
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setGeometry(8, 264, 281, 25);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form2::Command1_Click() {
  SaveSettings(game_.settings, game_.sys.store);
  close();
}

}  // namespace kw
