#pragma once

#include "port/comforts/window_panel.h"

#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kw {

class Display;
class Readings;
class TextFeed;

// The comforts' small panel over the game window, opened by Escape: the zoom (automatic, or each
// step that fits the screen), full screen on or off, the text feed to the clipboard and to its
// WebSocket on or off, the list of the comforts' keys, and back to the game. It is used by the
// mouse, the keyboard (Tab or the arrow keys move, Enter or Space press, Escape goes back) and
// screen readers (each control is read by its caption as it takes the keyboard). Without a
// display the zoom and the full screen are not offered, without a feed the feed is not, and
// without the readings' choice neither are they.
class ComfortsMenu : public WindowPanel {
  Q_OBJECT
 public:
  ComfortsMenu(Display* display, TextFeed* feed, QWidget* window, Readings* readings = nullptr);

  // The menu's controls in the order the keyboard goes through them.
  const std::vector<QPushButton*>& Controls() const { return controls_; }
  // Adds a control before the list of keys, for a comfort that lives beside the menu.
  QPushButton* AddControl(const QString& caption, std::function<void()> pressed);
  // The page that lists the keys, while it is shown instead of the menu.
  QLabel* KeysPage() const { return keys_page_; }
  // Every caption the menu may show, and the list of keys: what a translation translates.
  static QStringList Words();

 protected:
  void Key(QKeyEvent& event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Move(int step);
  // Marks the zoom in force, the full screen and the feed as they stand.
  void ShowChoices();
  void ShowKeys(bool shown);
  void PlaceBox();

  Display* display_;
  QWidget* box_;
  std::vector<QPushButton*> controls_;
  std::vector<std::pair<QPushButton*, double>> zooms_;  // 0: the automatic choice
  QPushButton* full_screen_ = nullptr;
  TextFeed* feed_;
  QPushButton* to_clipboard_ = nullptr;
  QPushButton* to_web_socket_ = nullptr;
  Readings* readings_;
  QPushButton* readings_button_ = nullptr;
  QScrollArea* keys_scroll_;
  QLabel* keys_page_;
};

}  // namespace kw
