#include "scenario/form1.h"

#include "menus/form2.h"
#include "platform/errors/runtime_error.h"
#include "platform/gdi/fonts.h"
#include "settings/numbers.h"

#include "platform/widgets/widgets.h"
#include "window_look.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>

namespace kw {

namespace {

QLabel* MakeLabel(QWidget* parent, QRect place, const QFont& font, QRgb text,
                  const QString& caption, std::optional<QRgb> background) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(place);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(text));
  if (background) {
    palette.setColor(QPalette::Window, QColor::fromRgb(*background));
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Captions come from the scenario and the player's name: shown as written, never as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

Form1::Form1(Game& game, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      stage(game.sys.data, game.stage),
      message(game.sys.clock, game.settings, [this] { return DoEvents(); }),
      tm_Start(game.sys.clock, [this] { tm_Start_Timer(); }),
      tm_Auto(game.sys.clock, [this] { tm_Auto_Timer(); }),
      tm_Wait(game.sys.clock, [this] { tm_Wait_Timer(); }),
      tm_Next(game.sys.clock, [this] { tm_Next_Timer(); }),
      game_(game),
      runner_(game.sys.data) {
  BuildLayout();
  message.Attach(msg0, huki);
  tm_Start.SetInterval(100);
  tm_Next.SetInterval(1000);
  message.SetHurry([this] { return Hurrying(); });
  Form_Load();
  if (game.port) game.port->GameWindowMade(*this);
}

Form1::~Form1() {
  Form_Unload();
  // The picture boxes show surfaces that are members of this window, which go before its child
  // controls do: the boxes, which let go of their surfaces as they go, go first.
  delete main;
  delete msg1;
}

void Form1::BuildLayout() {
  setWindowTitle(kGameTitle);
  setFixedSize(605, 521);
  setFocusPolicy(Qt::StrongFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kFaceColour);
  setPalette(palette);
  setAutoFillBackground(true);

  main = new PictureBox(stage.main_image, /*sunken_border=*/true, this);
  main->setGeometry(0, 0, 604, 400);
  connect(main, &PictureBox::Click, this, [this] { main_Click(); });

  lbl_Chapter = new ClickLabel(main->Area());
  lbl_Chapter->setGeometry(192, 168, 209, 33);
  lbl_Chapter->setTextFormat(Qt::PlainText);
  lbl_Chapter->setFont(GameFont(kPGothic, 18, true));
  QPalette white_text = lbl_Chapter->palette();
  white_text.setColor(QPalette::WindowText, Qt::white);
  lbl_Chapter->setPalette(white_text);
  lbl_Chapter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbl_Chapter->hide();

  huki = new ClickLabel(main->Area());
  huki->setGeometry(48, 364, 32, 32);
  huki->setPixmap(QIcon(QStringLiteral(":/assets/huki.ico")).pixmap(32, 32));
  huki->hide();

  Label2 = MakeLabel(this, {0, 400, 604, 121}, font(), qRgb(0, 0, 0), {}, qRgb(255, 255, 255));
  Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label2->setLineWidth(1);

  msg0 = MakeLabel(this, {8, 408, 169, 25}, GameFont(kPGothic, 14.25, true), qRgb(0, 0, 0), {},
                   qRgb(255, 255, 255));

  message.msg1_image.font = GameFont(kGothic, 12);
  message.msg1_image.fore_color = qRgb(64, 64, 64);
  msg1 = new PictureBox(message.msg1_image, /*sunken_border=*/false, this);
  msg1->setGeometry(8, 432, 569, 81);

  lbl_Next = new ClickLabel(QStringLiteral("▼"), this);
  lbl_Next->setGeometry(580, 500, 17, 16);
  lbl_Next->setFont(GameFont(kPGothic, 12, true));
  QPalette blue_text = lbl_Next->palette();
  blue_text.setColor(QPalette::WindowText, QColor(33, 94, 218));
  lbl_Next->setPalette(blue_text);
  lbl_Next->hide();
  connect(lbl_Next, &ClickLabel::Click, this, [this] { lbl_Next_Click(); });

  // The end panel's captions are wider in the IPA font than their boxes were made for, so each
  // box grows evenly about its own middle until its caption shows whole, and the white panel
  // (white on the white message area) grows with them: "Fin." by a pixel each side, the line of
  // thanks by 12 pixels each side and one above and below, its text centred where the box was.
  constexpr int kGrow = 12;  // on each side, for the line of thanks
  pic_end = new QWidget(this);
  pic_end->setGeometry(216 - kGrow, 432, 185 + 2 * kGrow, 57);
  QPalette white = pic_end->palette();
  white.setColor(QPalette::Window, Qt::white);
  pic_end->setPalette(white);
  pic_end->setAutoFillBackground(true);
  Label3 = MakeLabel(pic_end, {kGrow + 72 - 1, 0, 35 + 2, 21}, GameFont(kPGothic, 15.75, true),
                     qRgb(0, 0, 0), QStringLiteral("Fin."), qRgb(255, 255, 255));
  Label1 = MakeLabel(pic_end, {kGrow + 0 - kGrow, 32 - 1, 181 + 2 * kGrow, 16 + 2},
                     GameFont(kPGothic, 12), qRgb(0, 0, 0),
                     QStringLiteral("Thank you for your playing."), qRgb(255, 255, 255));
  Label1->setAlignment(Qt::AlignCenter);
  pic_end->hide();

  Command1 = new QPushButton(QStringLiteral("Command1"), this);
  Command1->setGeometry(112, 304, 73, 25);
  Command1->hide();
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (centred_) return;
  centred_ = true;
  CentreOnScreen(*this);
}

void Form1::Form_Load() {
  tm_Start.SetEnabled(true);
  SetAutoInterval();
}

void Form1::SetAutoInterval() {
  const int16_t seconds = game_.settings.msg_Timer;
  ErrorScope scope(QStringLiteral("the auto-advance interval, msg_Timer=%1").arg(seconds));
  tm_Auto.SetInterval(Mul16(seconds, 1000));
}

void Form1::Form_Unload() {
  if (!unloaded_ && listener_) listener_->WindowClosing();
  unloaded_ = true;
  for (Timer* timer : Timers()) timer->SetEnabled(false);
  runner_.Close();
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

bool Form1::DoEvents() {
  game_.sys.clock.DoEvents();
  return !unloaded_;
}

void Form1::OpenChapter(int chapter) {
  runner_.Open(chapter);
  if (listener_) {
    const int from = listener_->ChapterOpened(chapter);
    if (unloaded_) return;
    if (from > 1 && !CatchUp(from)) return;
  }
  Advance();
}

bool Form1::CatchUp(int line) {
  const auto stop = runner_.ReadOn(
      [this, line](const QString& text) -> int16_t {
        CatchUpLine(text);
        return runner_.LineNumber() + 1 >= line ? 1 : 0;
      },
      [this] { return unloaded_; });
  if (stop == ChapterRunner::Stop::kEnded) EndChapter();
  return stop == ChapterRunner::Stop::kWaits;
}

void Form1::CatchUpLine(const QString& line) {
  const Command* command = FindCommand(line);
  if (!command) return;
  const Argument a(*command, line);
  switch (command->catch_up) {
    case CatchUp::kRun:
      (this->*command->run)(a);
      break;
    case CatchUp::kPass:
      break;
    case CatchUp::kMessage: {
      // A message without even a speaker, which the message area would stop at, is passed.
      const MessageParts parts = ReadMessage(a.Text(), game_.settings.chara_Name);
      if (parts.fields.isEmpty()) break;
      ShownMessage heard = Shown(parts, /*caught_up=*/true);
      heard.waits = command->stops;
      TellShown(heard);
      break;
    }
    case CatchUp::kName:
      game_.settings.chara_Name = listener_->HeroNameCaughtUp(ReadCharaName(game_.sys.store));
      break;
  }
}

ShownMessage Form1::Shown(const MessageParts& shown, bool caught_up) const {
  ShownMessage heard;
  heard.line = runner_.LineNumber();
  heard.caught_up = caught_up;
  heard.speaker = shown.fields.front();
  heard.lines = shown.fields.mid(1);
  return heard;
}

void Form1::TellShown(const ShownMessage& heard) {
  if (listener_) listener_->MessageShown(heard);
}

void Form1::Advance() {
  if (unloaded_) return;
  ++advance_depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{advance_depth_};

  tm_Auto.SetEnabled(false);
  message.Clear();
  lbl_Next->hide();
  KeyPreview = false;
  if (!DoEvents()) return;

  const auto stop = runner_.ReadOn([this](const QString& line) { return RunCommand(line); },
                                   [this] { return unloaded_; });
  if (stop == ChapterRunner::Stop::kEnded) EndChapter();
}

void Form1::EndChapter() {
  if (listener_) listener_->ChapterEnded(game_.settings.play_Chapter);
  PlaySettings& s = game_.settings;
  SettingsStore& store = game_.sys.store;
  switch (EndOfChapter(s, store)) {
    case ChapterEnd::kFinished:
      pic_end->show();
      return;
    case ChapterEnd::kBackToSelect:
      close();
      return;
    case ChapterEnd::kNextAfterSettings:
      ShowSettingsDialog();
      if (unloaded_) return;
      // The interval chosen after the prologue applies from the next chapter on.
      SetAutoInterval();
      break;
    case ChapterEnd::kNext:
      break;
  }
  MoveToNextChapter(s, store);
  tm_Next.SetEnabled(true);
}

void Form1::ShowSettingsDialog() {
  // A pause that ends under a dialog opened by a stage click can reach the end of the prologue
  // while that dialog is still open; the open dialog then serves for both. Once it is closed,
  // even while its loop is still on the stack beneath the reading, a new one may open.
  if (SettingsDialogOpen()) return;
  // Owned by this window, so the desktop keeps it above the game.
  Form2 dialog(game_, this);
  settings_dialog_ = &dialog;
  game_.sys.clock.ShowModal(dialog);
}

// Shift, the key event's shift state, stays in the handler's signature; the window ignores it.
void Form1::Form_KeyDown(int KeyCode, int /*Shift*/) {
  if (!lbl_Next->isHidden()) {
    if (KeyCode == 13 || KeyCode == 32) Advance();
  }
}

void Form1::keyPressEvent(QKeyEvent* event) {
  event->accept();
  int code = 0;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      code = 13;
      break;
    case Qt::Key_Space:
      code = 32;
      break;
    default:
      code = 0;
      break;
  }
  if (listener_) listener_->KeyPressed(*event, KeyPreview && code != 0 && !lbl_Next->isHidden());
  if (!KeyPreview) return;  // the stage has the focus and ignores keys
  int shift = 0;
  if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event->modifiers() & Qt::ControlModifier) shift |= 2;
  if (event->modifiers() & Qt::AltModifier) shift |= 4;
  Form_KeyDown(code, shift);
}

void Form1::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (listener_) listener_->KeyReleased(*event);
}

void Form1::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (listener_) listener_->WheelTurned(*event);
}

void Form1::lbl_Next_Click() {
  Advance();
}

void Form1::Command1_Click() {
  Advance();
}

ShownMessage Form1::ShowMessage(const QString& payload) {
  // The listener hears the fields as the story writes them; the message area and whoever hears
  // of the message after it get them with the hero's name in place.
  MessageParts written = TakeApartMessage(payload);
  std::optional<MessageInstead> instead;
  if (listener_) instead = listener_->ShownInstead(runner_.LineNumber(), written.fields);
  const MessageParts shown = WithHeroName(std::move(written), game_.settings.chara_Name);
  message.Show(shown, instead ? &*instead : nullptr);
  ShownMessage told = Shown(shown, /*caught_up=*/false);
  if (instead && instead->translated_lines)
    told.translation = MessageWords{instead->speaker, std::move(*instead->translated_lines)};
  return told;
}

void Form1::main_Click() {
  const bool was_running = tm_Auto.Enabled();
  if (was_running) tm_Auto.SetEnabled(false);
  ShowSettingsDialog();
  if (unloaded_) return;
  SetAutoInterval();
  if (game_.settings.msg_Type == kAutoAdvance && (!lbl_Next->isHidden() || was_running))
    tm_Auto.SetEnabled(true);
}

void Form1::tm_Start_Timer() {
  tm_Start.SetEnabled(false);
  OpenChapter(game_.settings.play_Chapter);
}

void Form1::tm_Auto_Timer() {
  tm_Auto.SetEnabled(false);
  Advance();
}

void Form1::tm_Wait_Timer() {
  tm_Wait.SetEnabled(false);
  Advance();
}

void Form1::tm_Next_Timer() {
  tm_Next.SetEnabled(false);
  OpenChapter(game_.settings.play_Chapter);
}

}  // namespace kw
