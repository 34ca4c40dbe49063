#pragma once

#include "platform/sdl_gamepad.h"
#include "port/save_slots.h"
#include "port/window_panel.h"

#include <QAbstractButton>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace kw {

class Moments;
struct Game;

// One slot of the panel: the picture of its moment above, the chapter, the date and time and the
// message's beginning below; a screen reader reads the same as its name.
class SlotButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit SlotButton(QWidget* parent);
  // Shows what `slot` holds.
  void Show(int slot, const SaveSlots::Held& held);
  int Slot() const { return slot_; }
  const SaveSlots::Held& Holds() const { return held_; }
  // What the slot says: its number, then the chapter, the time and the message, or that it is
  // empty or unreadable.
  QString Words() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int slot_ = 0;
  SaveSlots::Held held_;
};

// The panel of the numbered slots over the game window, nine to a page, to save the waiting message
// in one or to choose one to load. The arrow keys move round the slots (Tab on to the buttons
// beneath), Enter or Space or a click chooses one, Delete (or X) deletes the marked one once asked,
// and so does the next slot chosen after the button 消す; Page Up and Page Down (or the buttons
// 前へ and 次へ) turn the pages; Escape or 戻る goes back. A slot that holds something asks before
// it is written over; a slot that cannot be read or whose chapter has changed says so and is not
// loaded.
class SlotPanel : public WindowPanel {
  Q_OBJECT
 public:
  static constexpr int kColumns = 3;
  static constexpr int kPerPage = 9;
  static constexpr int kPages = SaveSlots::kNumbered / kPerPage;

  SlotPanel(bool saving, SaveSlots& saves, Moments& moments, Game& game, QWidget* window);

  // The slots of the page shown.
  const std::array<SlotButton*, kPerPage>& Slots() const { return buttons_; }
  int Page() const { return page_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* BackButton() const { return back_; }
  // The slot chosen to load, once the panel has closed.
  std::optional<int> ChosenToLoad() const { return to_load_; }

  static const QString kOverwriteQuestion;
  static const QString kDeleteQuestion;

 protected:
  void Key(QKeyEvent& event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Choose(int slot);
  void Delete(int slot);
  void Move(int dx, int dy);
  // Shows page `page`, the mark at the same place on it.
  void ShowPage(int page);
  SlotButton& ButtonOf(int slot) const;
  bool Ask(const QString& question, bool yes_by_default);
  void Tell(const QString& text);

  bool saving_;
  SaveSlots& store_;
  Moments& moments_;
  Game& game_;
  std::array<SlotButton*, kPerPage> buttons_{};
  QLabel* header_;
  QPushButton* previous_;
  QPushButton* next_;
  int page_ = 0;
  QPushButton* delete_;
  QPushButton* back_;
  int marked_ = 1;
  std::optional<int> to_load_;
};

// A gamepad's button in the slot panel: the directions move, A chooses, X deletes, B and Start go
// back.
void SlotPanelButton(QWidget& target, PadButton button);

}  // namespace kw
