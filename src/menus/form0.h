#pragma once

#include "game.h"
#include "menus/framed_window.h"

#include <array>
#include <functional>

namespace kw {

// The title of the box the title menu's VERSION opens.
inline const QString kVersionBoxTitle = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報");

class PictureLabel;

// The title menu: the title picture with five picture buttons (new game, continue, end, version,
// profile). It is the first window and stays open for the whole run. Each button is a pair of
// pictures in one place: index 0 the normal one, index 1 the highlighted one on top of it.
class Form0 : public FramedWindow {
  Q_OBJECT
 public:
  using Button = std::array<PictureLabel*, 2>;

  explicit Form0(Game& game, QWidget* parent = nullptr);
  ~Form0() override;

  // Handlers.
  void Form_Load();
  void Form_MouseMove();
  void pic_new_Click();
  void pic_load_Click();
  void pic_end_Click();
  void pic_info_Click();
  void pic_aboutnn_Click();

  // Removes every highlight.
  void HideHovers();

  Button pic_new{};
  Button pic_load{};
  Button pic_end{};
  Button pic_info{};
  Button pic_aboutnn{};

  // How the end button ends the program: at once, with no window unloaded and nothing written.
  // Tests put an observer here.
  std::function<void()> EndProgram;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Button MakeButton(const char* picture, QRect place, bool shown, void (Form0::*click)());
  // The continue and profile pictures that the stored progress offers; never hidden again.
  void OfferByProgress(bool offer_continue);

  Game& game_;
  bool fonts_prepared_ = false;
};

// The version message: "ミルトワ パレッタ Ver." with major, "." and minor followed at once by the
// revision.
QString VersionText();

}  // namespace kw
