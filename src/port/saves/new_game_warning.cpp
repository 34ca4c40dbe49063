#include "port/saves/new_game_warning.h"

#include "game.h"
#include "platform/widgets/widgets.h"
#include "settings/play_settings.h"
#include "window_look.h"

namespace kw {

QString NewGameWarningText() {
  return QStringLiteral(
      "新しくゲームを始めますか？\n\n"
      "プロローグを終えると、これまでの進み具合は書き換えられ、\n"
      "チャプター選択はまた第1章から始まります。");
}

bool NewGameMayReplaceProgress(Game& game, QWidget& title) {
  if (ReadChapterNo(game.sys.store) < 1) return true;
  // "いいえ" is what Enter presses: the progress is kept unless the player chooses otherwise.
  const auto box =
      MakeQuestionBox(kGameTitle, NewGameWarningText(), /*yes_by_default=*/false, &title);
  game.sys.clock.ShowModal(*box);
  return IsYes(*box);
}

}  // namespace kw
