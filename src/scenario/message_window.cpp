#include "scenario/message_window.h"

#include "platform/errors/runtime_error.h"
#include "platform/gdi/text_draw.h"
#include "settings/numbers.h"
#include "settings/story.h"

#include <QLabel>
#include <QStringList>

#include <cmath>
#include <utility>

namespace kw {

namespace {

// The right and bottom edges every character is clipped to.
constexpr int kTextRight = MessageGrid::kRight;
constexpr int kTextBottom = MessageGrid::kBottom;
constexpr int kCellWidth = MessageGrid::kCellWidth;
constexpr int kRowHeight = MessageGrid::kRowHeight;

}  // namespace

namespace {

// The fields after the balloon digit and the separator, where they stand.
QList<QStringView> FieldsInPlace(QStringView payload) {
  if (payload.size() <= 2) return {};
  return payload.mid(2).split(u',');
}

QStringList Copies(const QList<QStringView>& fields) {
  QStringList copies;
  copies.reserve(fields.size());
  for (const QStringView field : fields) copies.push_back(field.toString());
  return copies;
}

}  // namespace

MessageInPlace TakeApartMessageInPlace(const QString& payload) {
  MessageInPlace parts;
  parts.balloon = CInt16(payload.left(1));
  if (payload.size() < 2) RaiseError(ErrorKind::InvalidArgument, QStringLiteral("no message"));
  parts.fields = FieldsInPlace(payload);
  return parts;
}

MessageParts TakeApartMessage(const QString& payload) {
  const MessageInPlace in_place = TakeApartMessageInPlace(payload);
  return {in_place.balloon, Copies(in_place.fields)};
}

QStringList MessageFields(const QString& payload) {
  return Copies(FieldsInPlace(payload));
}

QString WithHeroName(const QString& field, const QString& hero_name) {
  QString shown = field;
  return shown.replace(kHeroMark, hero_name);
}

MessageInstead InCells(const QStringList& fields, const QFont& font) {
  MessageInstead shown;
  shown.font = font;
  if (fields.isEmpty()) return shown;
  shown.speaker = fields.front();
  for (qsizetype i = 1; i < fields.size(); ++i) {
    std::vector<PlacedCharacter> row;
    int x = 0;
    for (const QChar c : fields[i]) {
      row.push_back({QString(c), x});
      x += kCellWidth;
    }
    shown.rows.push_back(std::move(row));
  }
  return shown;
}

MessageWindow::MessageWindow(Clock& clock, const PlaySettings& settings,
                             std::function<bool()> do_events)
    : clock_(clock), settings_(settings), do_events_(std::move(do_events)) {}

void MessageWindow::Attach(QLabel* speaker, QWidget* marker) {
  speaker_ = speaker;
  marker_ = marker;
}

void MessageWindow::Clear() {
  ClearText();
  marker_->hide();
}

void MessageWindow::ClearText() {
  speaker_->setText(QString());
  msg1_image.Cls();
  msg1_image.Update();
}

MessageParts WithHeroName(MessageParts written, const QString& hero_name) {
  for (QString& field : written.fields) field = WithHeroName(field, hero_name);
  return written;
}

MessageParts ReadMessage(const QString& payload, const QString& hero_name) {
  return WithHeroName(TakeApartMessage(payload), hero_name);
}

bool MessageWindow::Hurried() const {
  return hurry_ && hurry_();
}

bool MessageWindow::Timed() const {
  return settings_.msg_Speed < kSpeedFastest && !Hurried();
}

void MessageWindow::Show(const MessageParts& shown, const MessageInstead* instead) {
  const int16_t d = shown.balloon;
  const QStringList& fields = shown.fields;

  marker_->move(Add16(Mul16(Add16(d, -1), 200), 10), marker_->y());
  marker_->show();
  if (fields.isEmpty()) RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("no speaker"));
  speaker_->setText(instead ? instead->speaker : fields[0]);
  if (!do_events_()) return;
  if (instead) {
    TypeInstead(*instead);
    return;
  }

  // The timed speeds are paced by the clock: the n-th character appears n pauses after the
  // first, whatever the drawing itself costs.
  double due = static_cast<double>(clock_.Now());
  // In a hurry the characters are drawn as they come and brought to the screen together, once
  // the message is whole.
  QRect unshown;
  for (qsizetype i = 1; i < fields.size(); ++i) {
    const QString& field = fields[i];
    int16_t x = 0;
    for (const QChar c : field) {
      // The row's top is worked out for each character, so only a row that holds a character
      // can overflow.
      const int top = Mul16(kRowHeight, static_cast<int>(i - 1));
      const QRect cell = DrawTextA(msg1_image, QString(c),
                                   QRect(QPoint(x, top), QPoint(kTextRight - 1, kTextBottom - 1)));
      BringToScreen(cell, unshown);
      x = Add16(x, kCellWidth);
      if (!PauseAfterCharacter(due)) return;
    }
    if (!Timed() && !Hurried() && !do_events_()) return;
  }
  if (!unshown.isNull()) msg1_image.Refresh(unshown);
  if (Hurried()) do_events_();
}

void MessageWindow::BringToScreen(const QRect& cell, QRect& unshown) {
  if (Hurried()) {
    unshown |= cell;
    return;
  }
  // Only the new character's cell is brought to the screen.
  if (!unshown.isNull()) msg1_image.Refresh(std::exchange(unshown, QRect()));
  msg1_image.Refresh(cell);
}

bool MessageWindow::PauseAfterCharacter(double& due, double share) {
  // The speed is read afresh for every character: one chosen meanwhile applies at once.
  if (!Timed()) return true;
  const double pause = TypingPause(settings_.msg_Speed) * share;
  due += pause;
  const auto now = static_cast<double>(clock_.Now());
  // Held up for longer than a pause (a dialog opened meanwhile): the count starts afresh.
  if (now - due > pause) due = now + pause;
  // Whole milliseconds: a share's fraction is carried on in `due`.
  const auto wait = static_cast<int>(std::ceil(due - now - 1e-9));
  if (wait > 0) clock_.Sleep(wait);
  return do_events_();
}

namespace {

// Draws a character given in place of a message's own, in its row and font.
QRect DrawPlaced(Surface& surface, const PlacedCharacter& c, int row, const QFont& font) {
  const QFont own = std::exchange(surface.font, font);
  const QRect drawn =
      DrawPlainText(surface, c.text,
                    QRect(QPoint(c.x, row * kRowHeight), QPoint(kTextRight - 1, kTextBottom - 1)));
  surface.font = own;
  return drawn;
}

}  // namespace

bool MessageWindow::TypeInstead(const MessageInstead& instead) {
  double due = static_cast<double>(clock_.Now());
  // A translation takes the time of the message as written, so the author's pacing holds.
  size_t characters = 0;
  for (const auto& row : instead.rows) characters += row.size();
  const double share = instead.paced_as > 0 && characters > 0
                           ? static_cast<double>(instead.paced_as) / static_cast<double>(characters)
                           : 1;
  QRect unshown;
  for (size_t row = 0; row < instead.rows.size(); ++row) {
    for (const PlacedCharacter& c : instead.rows[row]) {
      BringToScreen(DrawPlaced(msg1_image, c, static_cast<int>(row), instead.font), unshown);
      if (!PauseAfterCharacter(due, share)) return false;
    }
    if (!Timed() && !Hurried() && !do_events_()) return false;
  }
  if (!unshown.isNull()) msg1_image.Refresh(unshown);
  if (Hurried()) return do_events_();
  return true;
}

void MessageWindow::DrawWhole(const MessageInstead& shown) {
  speaker_->setText(shown.speaker);
  msg1_image.Cls();
  for (size_t row = 0; row < shown.rows.size(); ++row)
    for (const PlacedCharacter& c : shown.rows[row])
      DrawPlaced(msg1_image, c, static_cast<int>(row), shown.font);
  msg1_image.Refresh();
}

}  // namespace kw
