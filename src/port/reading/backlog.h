#pragma once

#include "port/comforts/window_panel.h"
#include "scenario/form1_listener.h"

#include <QPointer>
#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTextEdit;

namespace kw {

class Clock;
class Form1;
class Timer;

// The panel that lists the chapter's messages over the stage and the message area, newest at the
// bottom, in the message area's look: the speaker in bold, the lines in the message font. The
// text can be selected with the mouse and copied. The wheel and the arrow and page keys scroll
// it, the arrow keys, Home and End moving a caret for a screen reader along; Escape, a right click,
// or the wheel or Page Down turned on past the end close it. While it is shown every key of its
// window comes to it, whichever control has the keyboard, and it covers every control, so nothing
// reaches the game beneath.
class BacklogPanel : public WindowPanel {
  Q_OBJECT
 public:
  BacklogPanel(const std::vector<ShownMessage>& messages, QWidget* window);
  ~BacklogPanel() override;

  QTextEdit* view() const { return view_; }
  QLabel* hint() const { return hint_; }
  // What the hint under the list says, as written.
  static QString HintWords();
  // The message the caret stands in, by its index among the messages.
  std::optional<size_t> MessageAtCaret() const;
  // Called when Enter or a double click asks to go back to a message.
  void SetGoBack(std::function<void(size_t)> go_back) { go_back_ = std::move(go_back); }

  // Scrolls to the newest message and puts the text's caret at the beginning of its lines, so
  // that a screen reader reads from there.
  void ScrollToEnd();

 signals:
  // The panel is going, before its controls are torn down: what watches them lets go now.
  void Going();

 protected:
  void Key(QKeyEvent& event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // A turn of the wheel: past the end it closes the panel.
  bool Wheel(QWheelEvent& event);
  bool AtEnd() const;
  // Moves the caret, which a screen reader follows line by line; nothing on the screen shows it.
  void MoveCaret(QTextCursor::MoveOperation move);

  // Lists `count` more of the earlier messages above those listed, keeping the view, the caret
  // and the selection on what they were on.
  void ListEarlier(size_t count);
  // Moves the caret by a jump (Home, End) and has the line it reaches read: a screen reader
  // reads one character where a jump lands, so a voice named with the line takes the keyboard,
  // as the message area's voices do. The next line key gives the keyboard back to the list,
  // which is then read at its caret.
  void JumpAndRead(QTextCursor::MoveOperation move);
  void KeyboardBackToList();

  // The newest messages are listed when the panel opens; earlier ones as the view nears the
  // top, so that opening costs the same whatever the chapter's length.
  static constexpr size_t kListedAtOnce = 100;

  const std::vector<ShownMessage>& messages_;
  size_t first_listed_ = 0;
  bool listing_ = false;
  QTextEdit* view_;
  int newest_block_ = 0;
  QLabel* hint_;
  QWidget* line_voices_[2] = {};
  std::function<void(size_t)> go_back_;
};

// The backlog of one game window: the messages shown in its chapter, and the panel that lists
// them, opened by the wheel turned up or by Page Up. While the panel is open the chapter waits:
// the window's timers are held and go on afterwards with the time they had left, and a message
// being typed goes on once the panel is closed.
class Backlog {
 public:
  Backlog(Form1& window, Clock& clock);
  ~Backlog();

  // A new chapter: its messages start the list afresh.
  void Clear() { messages_.clear(); }
  void Add(const ShownMessage& message) { messages_.push_back(message); }
  const std::vector<ShownMessage>& Messages() const { return messages_; }

  // Opens the panel and waits until the player closes it. Nothing happens when no message has
  // been shown yet or the panel is open already.
  void Open();
  // Closes the panel, as when the window closes beneath it.
  void Close();
  // The message the player chose to go back to in the panel last closed, once: Enter or a
  // double click on it, and yes to the question.
  std::optional<ShownMessage> TakeChosen();
  // The question asked before going back.
  static const QString kGoBackQuestion;
  // What else each panel opened gets as it opens, such as the look-up.
  void SetOpened(std::function<void(BacklogPanel&)> opened) { opened_ = std::move(opened); }

  // Whether a key or a turn of the wheel asks for the backlog.
  static bool OpensOn(const QKeyEvent& event);
  static bool OpensOn(const QWheelEvent& event);

 private:
  Form1& window_;
  Clock& clock_;
  std::vector<ShownMessage> messages_;
  BacklogPanel* panel_ = nullptr;
  std::optional<ShownMessage> chosen_;
  std::function<void(BacklogPanel&)> opened_;
};

}  // namespace kw
