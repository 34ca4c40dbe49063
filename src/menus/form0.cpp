#include "menus/form0.h"

#include "menus/assets.h"
#include "menus/form4.h"
#include "menus/form5.h"
#include "menus/picture_button.h"
#include "platform/fonts.h"
#include "scenario/form1.h"

#include "platform/widgets.h"
#include "platform/write_behind_store.h"
#include "settings/story.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kw {

namespace {

// Ends the process on the spot, once the store's writes still on their way have reached the file
// and the standard streams are flushed.
void EndAtOnce() {
  WriteBehindStore::FinishAll();
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

QString VersionText() {
  return QStringLiteral("%1 Ver.%2.%3%4")
      .arg(kGameTitle)
      .arg(Version::kMajor)
      .arg(Version::kMinor)
      .arg(Version::kRevision);
}

Form0::Form0(Game& game, QWidget* parent)
    : FramedWindow(QSize(300, 300), Qt::Window, parent), EndProgram(EndAtOnce), game_(game) {
  client()->SetPicture(AssetPicture(QStringLiteral("title.jpg")));
  connect(client(), &ClientArea::MouseMove, this, [this] { Form_MouseMove(); });

  pic_new = MakeButton("btn_new", {119, 114, 63, 22}, true, &Form0::pic_new_Click);
  pic_load = MakeButton("btn_load", {119, 141, 63, 24}, false, &Form0::pic_load_Click);
  pic_end = MakeButton("btn_end", {119, 177, 63, 24}, true, &Form0::pic_end_Click);
  pic_info = MakeButton("btn_info", {228, 281, 67, 16}, true, &Form0::pic_info_Click);
  pic_aboutnn = MakeButton("btn_aboutnn", {0, 280, 115, 16}, false, &Form0::pic_aboutnn_Click);
  // What the pictures say, for screen readers.
  const std::pair<Button*, const char*> captions[] = {{&pic_new, "NEW GAME"},
                                                      {&pic_load, "CONTINUE"},
                                                      {&pic_end, "END"},
                                                      {&pic_info, "VERSION"},
                                                      {&pic_aboutnn, "PROFILE"}};
  for (const auto& [button, caption] : captions)
    for (PictureLabel* member : *button) member->setAccessibleName(QString::fromLatin1(caption));
  Form_Load();
  if (game_.port) game_.port->TitleMade(*this);
}

Form0::~Form0() = default;

Form0::Button Form0::MakeButton(const char* picture, QRect place, bool shown,
                                void (Form0::*click)()) {
  Button button{};
  for (int index = 0; index < 2; ++index) {
    const QString file = QString::fromLatin1(picture) + QString::number(index) + ".png";
    auto* member = new PictureLabel(AssetPicture(file), place, client());
    member->setVisible(index == 0 && shown);
    connect(member, &ClickLabel::Click, this, click);
    button[index] = member;
  }
  // Every button answers the pointer, the profile button included: players expect it of all
  // five. Either picture highlights, the highlighted one too.
  PictureLabel* highlight = button[1];
  for (PictureLabel* member : button)
    connect(member, &PictureLabel::MouseMove, this, [highlight] { highlight->show(); });
  return button;
}

void Form0::Form_Load() {
  game_.stage.mask_Color = 0x8000FF;  // RGB(255, 0, 128), red in the low byte
  game_.settings.play_Chapter = ReadChapterNo(game_.sys.store);
  LoadSettings(game_.settings, game_.sys.store);
  OfferByProgress(true);
}

void Form0::OfferByProgress(bool offer_continue) {
  if (offer_continue && game_.settings.play_Chapter > 0) pic_load[0]->show();
  if (game_.settings.play_Chapter == kEpilogue) pic_aboutnn[0]->show();
}

void Form0::paintEvent(QPaintEvent* event) {
  FramedWindow::paintEvent(event);
  if (fonts_prepared_) return;
  fonts_prepared_ = true;
  // Once the title shows, and while it waits for the player, the Japanese fonts of the other
  // windows are loaded, so a new game opens without waiting for them.
  QMetaObject::invokeMethod(
      this,
      [] {
        PrepareFonts({GameFont(kGothic, 12), GameFont(kPGothic, 12), GameFont(kPGothic, 12, true),
                      GameFont(kPGothic, 18, true)});
      },
      Qt::QueuedConnection);
}

void Form0::Form_MouseMove() {
  HideHovers();
}

void Form0::HideHovers() {
  for (Button* button : {&pic_new, &pic_load, &pic_end, &pic_info, &pic_aboutnn})
    (*button)[1]->hide();
}

void Form0::pic_new_Click() {
  HideHovers();
  if (game_.port && !game_.port->NewGameMayBegin(*this)) return;
  ResetSettings(game_.settings);
  {
    Form1 window(game_);
    game_.sys.clock.ShowModal(window);
  }
  game_.settings.play_Chapter = ReadChapterNo(game_.sys.store);
  OfferByProgress(true);
}

void Form0::pic_load_Click() {
  HideHovers();
  {
    Form4 select(game_);
    game_.sys.clock.ShowModal(select);
  }
  game_.settings.play_Chapter = ReadChapterNo(game_.sys.store);
  OfferByProgress(false);
}

void Form0::pic_end_Click() {
  EndProgram();
}

void Form0::pic_info_Click() {
  HideHovers();
  const auto box = MakeMessageBox(QMessageBox::NoIcon, kVersionBoxTitle, VersionText(), this);
  game_.sys.clock.ShowModal(*box);
}

void Form0::pic_aboutnn_Click() {
  HideHovers();
  Form5 page;
  game_.sys.clock.ShowModal(page);
}

}  // namespace kw
