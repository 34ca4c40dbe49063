/*
 * Draws small readings above the kanji of the backlog, on a see-through widget laid over the
 * text's viewport. MakeRoom widens the margin above the text blocks, and paintEvent fills that
 * room for the lines in view. Nothing is drawn until the dictionaries are loaded; a timer polls
 * for that, then stops itself and asks for a repaint. Scrolling and changes to the document ask
 * for one too.
 */
#include "port/look_up/backlog_readings.h"

#include "lookup/dictionaries.h"
#include "lookup/kana.h"
#include "platform/gdi/fonts.h"
#include "port/reading/backlog.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace kw {

namespace {

// Marks a block that has its room already.
constexpr int kRoomMade = 0x524D;

}  // namespace

BacklogReadings::BacklogReadings(BacklogPanel& backlog, Clock& clock, QString hero_name)
    : QWidget(backlog.view()->viewport()),
      backlog_(backlog),
      hero_name_(std::move(hero_name)),
      poll_(clock, [this] {
        if (!Dictionaries::Shared().Loaded()) return;
        poll_.SetEnabled(false);
        update();
      }) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFont(GameFont(kGothic, 6));
  QTextEdit* view = backlog.view();
  setGeometry(view->viewport()->rect());
  MakeRoom();
  // Earlier messages listed later get their room too.
  connect(view->document(), &QTextDocument::contentsChanged, this, [this] { MakeRoom(); });
  connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  // The added margins have made the document longer, so the earlier end position no longer shows
  // its last lines.
  backlog.ScrollToEnd();
  Dictionaries::Shared().Load();
  if (!Dictionaries::Shared().Loaded()) {
    poll_.SetInterval(kPollMs);
    poll_.SetEnabled(true);
  }
  show();
}

void BacklogReadings::MakeRoom() {
  // Making room changes the document, which calls this again.
  if (making_room_) return;
  making_room_ = true;
  QTextDocument* document = backlog_.view()->document();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    // The mark keeps the margin from growing by kRoom again at every change of the document. It
    // occupies the block's user state, so nothing else, such as a QSyntaxHighlighter, may use that
    // state here.
    if (block.userState() == kRoomMade) continue;
    block.setUserState(kRoomMade);
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(format.topMargin() + kRoom);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  }
  cursor.endEditBlock();
  // Cleared after endEditBlock, because the grouped change is signalled there; cleared earlier,
  // that signal would start MakeRoom again.
  making_room_ = false;
  update();
}

void BacklogReadings::paintEvent(QPaintEvent* /*event*/) {
  const WordSplitter* splitter = Dictionaries::Shared().Splitter();
  if (!splitter) return;
  QTextEdit* view = backlog_.view();
  QPainter painter(this);
  painter.setPen(QColor(64, 64, 64));
  const QFontMetrics metrics(font());
  const QRect seen = rect();
  QTextCursor cursor(view->document());
  // Starts at the block at the top of the view and stops at the first one below it, so a long
  // backlog costs no more to paint.
  for (QTextBlock block = view->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
       block = block.next()) {
    cursor.setPosition(block.position());
    if (view->cursorRect(cursor).top() > seen.bottom()) break;
    const QString text = block.text();
    if (!HasKanji(text)) continue;
    for (const Word& word : splitter->Split(text, hero_name_)) {
      if (!word.LooksUp()) continue;
      int at = block.position() + word.start;
      for (const RubyPart& part : RubyParts(word.written, word.reading)) {
        const int from = at;
        // Advances past parts without a reading too, or the next part would be misplaced. Parts of
        // 1 and 2 characters in a word at 200 span 200 to 201 and 201 to 203.
        at += int(part.text.size());
        if (part.reading.isEmpty()) continue;
        cursor.setPosition(from);
        const QRect first = view->cursorRect(cursor);
        cursor.setPosition(at);
        const QRect last = view->cursorRect(cursor);
        const int right = last.top() == first.top() ? last.left() : first.left() + 16;
        // Reaches 8 pixels beyond the part on both sides, so a reading wider than its kanji stays
        // centred: a part from 40 to 56 gets 32 to 64.
        const QRect room(first.left() - 8, first.top() - kRoom - 1, right - first.left() + 16,
                         kRoom + 1);
        painter.drawText(room, Qt::AlignHCenter | Qt::AlignBottom, part.reading);
      }
    }
  }
}

}  // namespace kw
