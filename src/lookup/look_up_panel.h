#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace kw {

// The small panel that explains a word: its lines in a white box with a thin edge, beside the
// word and never over it (above it where there is room, else below, else to a side). It takes
// the keyboard as it opens, so a screen reader reads it, and gives the keyboard back as it
// closes; keys it has no use for go on to its window. The pointer passes through it.
class LookUpPanel final : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kMaxWidth = 320;
  static constexpr int kGap = 4;

  explicit LookUpPanel(QWidget* window);

  // Shows `lines` beside `word`, a rectangle of the window.
  void ShowBeside(const QRect& word, const QStringList& lines);
  // Hides the panel and gives the keyboard back to whatever held it before it opened.
  void Close();
  // The word it explains, in the window.
  QRect Word() const { return word_; }

 private:
  QRect word_;
  QPointer<QWidget> had_keyboard_;
};

}  // namespace kw
