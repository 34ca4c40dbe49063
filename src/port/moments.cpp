/*
 * Keeps, saves and restores the reading position of one game window. The window reports its
 * chapters and messages, and the last message that waited is what Now() records and Save() writes
 * to a slot. Load() and StepBack() hand their place to GoTo(), which holds it in asked_ until
 * GoWhenFree() finds the window idle; Go() then moves it to going_ and reopens the chapter. While
 * going_ is set the chapter is being read up to that line, and the first message not caught up on
 * the way clears it.
 */
#include "port/moments.h"

#include "game.h"
#include "platform/fonts.h"
#include "platform/tool_command_line.h"
#include "port/resume.h"
#include "port/save_slots.h"
#include "port/window_panel.h"
#include "scenario/form1.h"
#include "settings/play_settings.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace kw {

namespace {

// How much of a message's first line a slot quotes.
constexpr int kQuoted = 40;
// The picture of a moment: the window at a quarter of its size.
constexpr int kPictureScale = 4;

// The window as the player sees it, without the panels of the comforts over it: the stage and the
// message area.
QImage PictureOf(Form1& window) {
  QImage whole(window.size(), QImage::Format_RGB32);
  whole.fill(Qt::white);
  QPainter painter(&whole);
  // Drawn in this order, so a later part covers an earlier one where they overlap; a hidden part
  // leaves the white fill.
  for (QWidget* part : {static_cast<QWidget*>(window.main), static_cast<QWidget*>(window.Label2),
                        static_cast<QWidget*>(window.msg0), static_cast<QWidget*>(window.msg1),
                        static_cast<QWidget*>(window.lbl_Next)})
    if (part->isVisible()) painter.drawPixmap(part->pos(), part->grab());
  painter.end();
  return whole.scaled(whole.width() / kPictureScale, whole.height() / kPictureScale,
                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool PanelOpen(const Form1& window) {
  for (const WindowPanel* panel : window.findChildren<WindowPanel*>())
    if (panel->isVisible()) return true;
  return false;
}

}  // namespace

Moments::Moments(Form1& window, Game& game, SaveSlots& saves)
    : window_(window),
      game_(game),
      saves_(saves),
      free_(game.sys.clock, [this] { GoWhenFree(); }),
      notice_timer_(game.sys.clock, [this] {
        notice_timer_.SetEnabled(false);
        notice_->hide();
      }) {
  free_.SetInterval(10);
  notice_timer_.SetInterval(kNoticeMs);
  notice_ = new QLabel(&window);
  notice_->setFont(GameFont(kPGothic, 12, true));
  notice_->setAutoFillBackground(true);
  notice_->setMargin(6);
  notice_->setTextFormat(Qt::PlainText);
  notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = notice_->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 0));
  palette.setColor(QPalette::WindowText, Qt::white);
  notice_->setPalette(palette);
  notice_->hide();
}

Moments::~Moments() = default;

void Moments::ChapterOpened(int chapter) {
  chapter_ = chapter;
  // A line belongs to its chapter, so the old one must not be saved under the new number; Now()
  // gives nothing until a message here waits.
  waiting_.reset();
}

void Moments::MessageShown(const ShownMessage& message) {
  // The first message shown, not read on the way, is the place gone to.
  if (!message.caught_up) going_.reset();
  // A message that does not wait leaves the earlier one in place, so a save made then keeps the
  // last line that waited.
  if (message.waits) waiting_ = message;
}

void Moments::GoWhenOpened(const ReadingPlace& place) {
  going_ = place;
}

// A place meant for another chapter is dropped and 0 returned. A match leaves going_ set, because
// HeroNameCaughtUp() still takes the name from it.
int Moments::TakeLineToGoTo(int chapter) {
  if (!going_ || going_->chapter != chapter) {
    going_.reset();
    return 0;
  }
  return going_->line;
}

QString Moments::HeroNameCaughtUp(const QString& stored) const {
  return going_ ? going_->hero_name : stored;
}

std::optional<SavedMoment> Moments::Now() const {
  if (!waiting_ || chapter_ < 0 || window_.Unloaded()) return std::nullopt;
  const auto lines = ReadChapterLines(game_.sys.data, chapter_, waiting_->line);
  if (!lines) return std::nullopt;
  SavedMoment moment;
  moment.chapter = chapter_;
  moment.line = waiting_->line;
  moment.check = lines->check;
  moment.hero_name = game_.settings.chara_Name;
  moment.saved = QDateTime::currentDateTimeUtc();
  moment.speaker = waiting_->speaker;
  moment.text = waiting_->lines.value(0).left(kQuoted);
  moment.picture = PictureOf(window_);
  return moment;
}

bool Moments::Save(int slot) {
  const auto moment = Now();
  if (!moment) {
    Notify(QStringLiteral("まだセーブできません"));
    return false;
  }
  const QString error = saves_.Write(slot, *moment);
  if (!error.isEmpty()) {
    Notify(QStringLiteral("セーブできませんでした"));
    PrintLine(stderr, QStringLiteral("The moment cannot be saved: %1").arg(error));
    return false;
  }
  Notify(slot == SaveSlots::kQuick ? QStringLiteral("クイックセーブしました")
                                   : QStringLiteral("スロット%1にセーブしました").arg(slot));
  return true;
}

const QString Moments::kNoQuickSave = QStringLiteral("クイックセーブがありません");
const QString Moments::kUnreadable = QStringLiteral("このセーブは読めません");
const QString Moments::kChapterChanged =
    QStringLiteral("章のファイルが変わったため、ロードできません");

QString Moments::WhyNotLoadable(const DataFolder& data, const SavedMoment& moment) {
  if (!ChapterStillLeadsTo(data, moment)) return kChapterChanged;
  return {};
}

// A mode is set either way, so a load does not inherit the window's. With a stored progress of 5,
// chapter 3 gets mode 1, and chapters 5 and 6 get mode 0.
ReadingPlace Moments::PlaceOf(const Game& game, const SavedMoment& moment) {
  ReadingPlace place{moment.chapter, moment.line, moment.hero_name, {}};
  // Played on below the progress, the chapter's end goes back as a replay's does, and the
  // progress stored is never lowered.
  place.replay_mode = static_cast<int16_t>(moment.chapter < ReadChapterNo(game.sys.store) ? 1 : 0);
  return place;
}

bool Moments::Load(int slot) {
  const SaveSlots::Held held = saves_.Read(slot);
  switch (held.state) {
    case SaveSlots::Held::State::kEmpty:
      Notify(slot == SaveSlots::kQuick ? kNoQuickSave : QStringLiteral("このスロットは空です"));
      return false;
    case SaveSlots::Held::State::kUnreadable:
      Notify(kUnreadable);
      return false;
    case SaveSlots::Held::State::kMoment:
      break;
  }
  const QString why = WhyNotLoadable(game_.sys.data, held.moment);
  if (!why.isEmpty()) {
    Notify(why);
    return false;
  }
  GoTo(PlaceOf(game_, held.moment));
  // True says only that the place was handed on; the move itself may still wait for the window.
  return true;
}

void Moments::GoTo(const ReadingPlace& place) {
  if (window_.Unloaded()) return;
  asked_ = place;
  GoWhenFree();
}

void Moments::StepBack(const std::vector<ShownMessage>& shown) {
  if (!waiting_) return;
  for (auto m = shown.rbegin(); m != shown.rend(); ++m) {
    if (m->waits && m->line < waiting_->line) {
      GoTo({chapter_, m->line, game_.settings.chara_Name, {}});
      return;
    }
  }
  Notify(QStringLiteral("これより前には戻れません"));
}

void Moments::GoWhenFree() {
  if (!asked_ || window_.Unloaded()) {
    free_.SetEnabled(false);
    asked_.reset();
    return;
  }
  // Never inside a line being run or under a panel: the reading would go on beneath it.
  const QWidget* modal = QApplication::activeModalWidget();
  // The game window may itself be the active modal widget, so only another one, such as a question
  // box, holds the move back. The timer calls this method again until nothing does.
  if (window_.AdvanceDepth() > 0 || PanelOpen(window_) || (modal && modal != window_.window())) {
    free_.SetEnabled(true);
    return;
  }
  free_.SetEnabled(false);
  Go();
}

void Moments::Go() {
  // Copied and cleared before leaving_ runs and the chapter opens, so a place asked for during
  // those calls is not wiped with this one.
  const ReadingPlace place = *asked_;
  asked_.reset();
  if (leaving_) leaving_();
  for (Timer* timer : window_.Timers()) timer->SetEnabled(false);
  window_.pic_end->hide();
  window_.lbl_Chapter->hide();
  window_.lbl_Next->hide();
  window_.KeyPreview = false;
  // The stage as a new window has it, so a place reads the same from the title or from here.
  for (Surface* surface : {&window_.stage.back, &window_.stage.work}) {
    surface->SetBackColor(qRgb(0, 0, 0));
    surface->Cls();
  }
  window_.stage.Clear();
  PlaySettings& s = game_.settings;
  s.play_Chapter = static_cast<int16_t>(place.chapter);
  s.chara_Name = place.hero_name;
  // Tests whether a mode is given, not its value, so a mode of 0 is set too.
  if (place.replay_mode) s.replay_Mode = *place.replay_mode;
  // Set before the chapter opens, since TakeLineToGoTo() and HeroNameCaughtUp() answer from it
  // while the chapter is read.
  going_ = place;
  window_.OpenChapter(place.chapter);
}

void Moments::Notify(const QString& text) {
  notice_->setText(text);
  // The size has to fit the new text before the notice is centred by its width.
  notice_->adjustSize();
  notice_->move((window_.width() - notice_->width()) / 2, 16);
  notice_->raise();
  notice_->show();
  notice_timer_.SetEnabled(false);
  notice_timer_.SetEnabled(true);
}

QString Moments::Notice() const {
  return notice_->isVisible() ? notice_->text() : QString();
}

}  // namespace kw
