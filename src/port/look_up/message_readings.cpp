/*
 * Lays a short message out with empty rows between its lines and draws the kanji readings in those
 * rows. ShownInstead() comes first: it clears the previous readings and decides whether the
 * message gets the spaced layout. MessageWhole() then splits the lines kept from that call and
 * works out where each reading goes, and paintEvent() draws the result. spaced_ links the two
 * steps, so a message typed as written gets no readings.
 */
#include "port/look_up/message_readings.h"

#include "lookup/dictionaries.h"
#include "lookup/kana.h"
#include "platform/gdi/fonts.h"
#include "port/look_up/readings.h"
#include "scenario/form1.h"

#include <QPainter>

namespace kw {

namespace {

constexpr int kCell = MessageGrid::kCellWidth;
constexpr int kRow = MessageGrid::kRowHeight;

}  // namespace

MessageReadings::MessageReadings(Form1& window, const PlaySettings& settings,
                                 const Readings& readings)
    : QWidget(window.msg1->Area()), window_(window), settings_(settings), readings_(readings) {
  // The widget covers the whole message area, so mouse events have to pass through it to reach the
  // area below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFont(GameFont(kGothic, 7));
  setGeometry(window.msg1->Area()->rect());
  hide();
}

std::optional<MessageInstead> MessageReadings::ShownInstead(const QStringList& written) {
  spaced_ = false;
  placed_.clear();
  hide();
  // written[0] is the speaker, so a message of two lines has three entries.
  if (!readings_.On() || written.size() < 2 || written.size() - 1 > kMostLines) return {};
  // Without a splitter this message is typed as written; loading is started so that a later one
  // can have readings.
  if (!Dictionaries::Shared().Splitter()) {
    Dictionaries::Shared().Load();
    return {};
  }
  const QString& hero = settings_.chara_Name;
  QStringList fields{WithHeroName(written[0], hero)};
  lines_.clear();
  for (qsizetype i = 1; i < written.size(); ++i) {
    lines_ << WithHeroName(written[i], hero);
    // The empty field before each line pushes it down a row: two lines become speaker, empty,
    // line, empty, line.
    fields << QString() << lines_.back();
  }
  spaced_ = true;
  return InCells(fields, window_.message.msg1_image.font);
}

void MessageReadings::MessageWhole() {
  if (!spaced_) return;
  const WordSplitter* splitter = Dictionaries::Shared().Splitter();
  if (!splitter) return;
  placed_.clear();
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const int row = int(2 * i + 1);
    for (const Word& word : splitter->Split(lines_[i], settings_.chara_Name)) {
      if (!word.LooksUp()) continue;
      int at = word.start;
      for (const RubyPart& part : RubyParts(word.written, word.reading)) {
        const int from = at;
        at += int(part.text.size());
        if (part.reading.isEmpty()) continue;
        // Centred over its kanji, spreading over the cells beside them where it is longer.
        const int width = int(part.text.size()) * kCell;
        // The room is three times as wide as the kanji and starts one width before them, which
        // keeps the centre in place. Two kanji from cell 4 get cells 2 to 7, centred on cells 4
        // and 5.
        placed_.push_back(
            {part.reading, QRect(from * kCell - width, (row - 1) * kRow, 3 * width, kRow)});
      }
    }
  }
  show();
  raise();
  update();
}

void MessageReadings::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QColor(64, 64, 64));
  for (const Placed& placed : placed_)
    painter.drawText(placed.room, Qt::AlignHCenter | Qt::AlignBottom, placed.reading);
}

}  // namespace kw
