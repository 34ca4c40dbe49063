#pragma once

#include "menus/form2.h"
#include "menus/form3.h"
#include "scenario/form1.h"
#include "support/game_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace kw::test {

// A game window on the virtual clock; the settings dialog is answered with OK when it opens.
class RunnerTest : public GameFixture {
 protected:
  Form1& Open() {
    window = std::make_unique<Form1>(game);
    window->show();
    clock.SetIdleHook([this] { return AnswerDialogs(); });
    return *window;
  }
  // OK on an open settings dialog or name entry.
  bool AnswerDialogs() {
    if (auto* d = FindShown<Form2>()) {
      ++settings_dialogs;
      QTest::mouseClick(d->Command1, Qt::LeftButton);
      return true;
    }
    if (auto* d = FindShown<Form3>()) {
      proposed_names << d->Text1->text();
      d->Text1->setText(typed_name);
      QTest::mouseClick(d->Command2, Qt::LeftButton);
      return true;
    }
    return false;
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), key, modifiers);
  }
  bool Waiting() const { return !window->lbl_Next->isHidden(); }

  std::unique_ptr<Form1> window;
  int settings_dialogs = 0;
  QStringList proposed_names;
  QString typed_name = QStringLiteral("ラファエル");
};

}  // namespace kw::test
