/*
 * Builds the page of keys that the comforts menu shows. KeysListText goes through kComfortKeys in
 * the order of its rows, starts a heading where the place changes, and writes a line for each row
 * from its key words and the words for its comfort. A new row therefore appears by itself, but a
 * new KeyPlace or Comfort needs words in the switches here.
 */
#include "port/comforts/keys_list.h"

#include "port/input/comfort_keys.h"

#include <optional>

namespace kw {

namespace {

// The list of keys in the game's own language: where, then each key and what it does.
const char* PlaceInWords(KeyPlace place) {
  // Without a default a compiler that checks switches can point out a KeyPlace that has no words
  // yet. A value that no case matches gets the empty string below.
  switch (place) {
    case KeyPlace::kEveryWindow:
      return "どの画面でも";
    case KeyPlace::kGameWindow:
      return "ゲーム画面";
    case KeyPlace::kBacklog:
      return "既読のメッセージ";
    case KeyPlace::kTitleMenu:
      return "タイトル";
    case KeyPlace::kProfilePage:
      return "プロフィール";
    case KeyPlace::kComfortsMenu:
      return "このメニュー";
    case KeyPlace::kSlotPanel:
      return "セーブとロード";
    case KeyPlace::kLookUp:
      return "単語の説明";
    // Places of the gamepad's buttons alone, which no key of the list has.
    case KeyPlace::kControls:
      return "ボタンの並ぶ画面";
    case KeyPlace::kOptionSet:
      return "選択肢";
  }
  return "";
}

const char* DoesInWords(Comfort comfort) {
  switch (comfort) {
    case Comfort::kZoomIn:
      return "一段階拡大";
    case Comfort::kZoomOut:
      return "一段階縮小";
    case Comfort::kZoomAutomatic:
      return "画面に合わせた倍率";
    case Comfort::kToggleFullScreen:
      return "全画面の切り替え";
    case Comfort::kOpenBacklog:
      return "既読のメッセージ";
    case Comfort::kLookUp:
      return "単語を辞書で調べる";
    case Comfort::kLookUpNext:
      return "次の単語";
    case Comfort::kLookUpBack:
      return "前の単語";
    case Comfort::kLookUpClose:
      return "説明を閉じる";
    case Comfort::kSkip:
      return "スキップ";
    case Comfort::kPeekOriginal:
      return "翻訳で遊ぶとき、原文を表示";
    case Comfort::kBacklogLineUp:
      return "一行上へ";
    case Comfort::kBacklogLineDown:
      return "一行下へ";
    case Comfort::kBacklogPageUp:
      return "一ページ上へ";
    case Comfort::kBacklogPageDown:
      return "一ページ下へ（いちばん下ではゲームに戻る）";
    case Comfort::kBacklogTop:
      return "最初のメッセージ";
    case Comfort::kBacklogBottom:
      return "最新のメッセージ";
    case Comfort::kBacklogClose:
      return "ゲームに戻る";
    case Comfort::kTitleNext:
      return "次のボタンへ";
    case Comfort::kTitleBack:
      return "前のボタンへ";
    case Comfort::kTitlePress:
      return "ボタンを押す";
    case Comfort::kProfileClose:
      return "閉じる";
    case Comfort::kOpenMenu:
      return "このメニュー";
    // ComfortsMenu::Key gives these comforts a second use while the list is open, scrolling it or
    // going back to the menu. The words in brackets tell of that use and must change with it.
    case Comfort::kMenuNext:
      return "次の項目へ（この一覧では下へ）";
    case Comfort::kMenuBack:
      return "前の項目へ（この一覧では上へ）";
    case Comfort::kMenuPress:
      return "項目を押す";
    case Comfort::kMenuClose:
      return "ゲームに戻る（この一覧からはメニューへ）";
    case Comfort::kQuickSave:
      return "待っているメッセージをクイックセーブ";
    case Comfort::kQuickLoad:
      return "クイックロード";
    case Comfort::kStepBack:
      return "一つ前のメッセージへ";
    case Comfort::kBacklogGoBack:
      return "カーソルのメッセージに戻る（確認のあと）";
    case Comfort::kSlotLeft:
      return "左のスロットへ";
    case Comfort::kSlotRight:
      return "右のスロットへ";
    case Comfort::kSlotUp:
      return "上のスロットへ";
    case Comfort::kSlotDown:
      return "下のスロットへ";
    case Comfort::kSlotChoose:
      return "スロットにセーブ、またはロード";
    case Comfort::kSlotDelete:
      return "スロットを消す（確認のあと）";
    case Comfort::kSlotClose:
      return "ゲームに戻る";
    case Comfort::kSlotNext:
      return "次のスロットかボタンへ";
    case Comfort::kSlotPrevious:
      return "前のスロットかボタンへ";
    case Comfort::kSlotPageUp:
      return "前のページへ";
    case Comfort::kSlotPageDown:
      return "次のページへ";
  }
  return "";
}

}  // namespace

QString KeysListText() {
  QString text = QStringLiteral("キーとボタン（Esc：戻る）\n");
  std::optional<KeyPlace> place;
  for (const ComfortKey& row : kComfortKeys) {
    // The optional starts empty and so differs from any place, which gives the first row its
    // heading. Rows of one place must stand together in the table: places in the order A, A, B, A
    // would make three headings, two of them for A.
    if (row.place != place) {
      place = row.place;
      text += QStringLiteral("\n【%1】\n").arg(QString::fromUtf8(PlaceInWords(row.place)));
    }
    // One arg() call fills both marks in a single pass, so a percent sign in the key words is not
    // taken for a mark.
    text += QStringLiteral("%1：%2\n")
                .arg(QString::fromUtf8(row.key_words), QString::fromUtf8(DoesInWords(row.comfort)));
  }
  text += QStringLiteral("\nマウスのホイールを上へ：既読のメッセージ");
  return text;
}

}  // namespace kw
