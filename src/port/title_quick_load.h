#pragma once

#include <QObject>

#include <functional>

namespace kw {

class Form0;

// F9 at the title menu, as the comforts' key table gives it: `load` opens the game window at
// the quick slot's moment.
class TitleQuickLoad : public QObject {
  Q_OBJECT
 public:
  TitleQuickLoad(Form0& title, std::function<void()> load);
  ~TitleQuickLoad() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form0& title_;
  std::function<void()> load_;
};

}  // namespace kw
