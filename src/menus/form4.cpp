/*
 * Builds the chapter menu with its chapter buttons hidden, then reveals those the stored progress
 * reaches. A click on a chapter fills the shared settings from the store, marks them as a replay
 * and opens the game window on the same game object. BACK closes the menu.
 */
#include "menus/form4.h"

#include "menus/assets.h"
#include "menus/face_button.h"
#include "platform/errors/runtime_error.h"
#include "platform/gdi/fonts.h"
#include "platform/store/settings_store.h"
#include "scenario/form1.h"
#include "window_look.h"

namespace kw {

Form4::Form4(Game& game, QWidget* parent)
    : FramedWindow(QSize(300, 300), Qt::Dialog, parent), game_(game) {
  client()->SetPicture(AssetPicture(QStringLiteral("title.jpg")));
  const QPixmap face = AssetPicture(QStringLiteral("button_face.png"));
  const QString captions[] = {QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2"),
                              QStringLiteral("Chapter 3"), QStringLiteral("Chapter 4"),
                              QStringLiteral("Epilogue"),  QStringLiteral("BACK")};
  const int tops[] = {88, 120, 152, 184, 216, 264};
  // BACK sits one past the last chapter: the epilogue has index 4 and plays as 5, so kEpilogue is
  // also BACK's index.
  constexpr int16_t kBack = kEpilogue;
  for (int16_t index = 0; index <= kBack; ++index) {
    auto* button = new FaceButton(captions[index], face, kDialogBrown, client());
    button->setGeometry(8, tops[index], 285, 25);
    button->setFont(GameFont(kPGothic, 12, true));
    // Chapters must start hidden, since ShowUnlocked only ever shows buttons.
    button->setVisible(index == kBack);
    connect(button, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    Command1[index] = button;
  }
  Form_Load();
}

Form4::~Form4() = default;

void Form4::Form_Load() {
  ShowUnlocked();
}

void Form4::ShowUnlocked() {
  const SettingsStore& store = game_.sys.store;
  const QString text = ReadChapterNoText(store);
  ErrorScope scope(StoredValuePlace(store, kChapterNo, text));
  const int16_t last = LastUnlockedIndex(text);
  for (int i = 0; i <= last; ++i) {
    // The program stores at most the epilogue; a larger progress names a button the window does not
    // have.
    if (i >= static_cast<int>(Command1.size()))
      RaiseError(ErrorKind::SubscriptOutOfRange, QStringLiteral("Command1(%1)").arg(i));
    Command1[i]->show();
  }
}

void Form4::Command1_Click(int16_t Index) {
  if (Index < 0 || Index >= kEpilogue) {
    close();
    return;
  }
  PlaySettings& s = game_.settings;
  LoadSettings(s, game_.sys.store);
  // Set after the load, so nothing it writes can replace the replay choice. Index 2, "Chapter 3",
  // gives 3.
  s.replay_Mode = 1;
  s.play_Chapter = static_cast<int16_t>(Index + 1);
  {
    Form1 window(game_);
    game_.sys.clock.ShowModal(window);
  }
  // Reads the store again, so progress saved meanwhile shows without reopening the menu.
  ShowUnlocked();
}

}  // namespace kw
