#include "port/comforts/comforts_menu.h"

#include "platform/gdi/fonts.h"
#include "port/comforts/keys_list.h"
#include "port/display/display.h"
#include "port/feed/text_feed.h"
#include "port/input/comfort_keys.h"
#include "port/look_up/readings.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace kw {

namespace {

constexpr int kBoxWidth = 240;
constexpr int kStepsInARow = 4;
// 14 pixels at zoom 1.
constexpr double kKeysPoints = 10.5;

// The menu's own words, which a translation may translate (ComfortsMenu::Words).
constexpr char16_t kFullScreenWords[] = u"全画面";
constexpr char16_t kToClipboardWords[] = u"テキスト：クリップボード";
constexpr char16_t kToWebSocketWords[] = u"テキスト：WebSocket";
constexpr char16_t kKeysWords[] = u"キーとボタンの一覧";
constexpr char16_t kBackWords[] = u"ゲームに戻る";

QString ZoomCaption(double zoom) {
  if (zoom == 0) return QStringLiteral("倍率：自動");
  return QStringLiteral("倍率：%1").arg(QString::number(zoom, 'g', 3));
}

}  // namespace

ComfortsMenu::ComfortsMenu(Display* display, TextFeed* feed, QWidget* window, Readings* readings)
    : WindowPanel(window), display_(display), feed_(feed), readings_(readings) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  box_ = new QWidget(this);
  auto* layout = new QVBoxLayout(box_);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(4);
  const auto add = [&](const QString& caption, auto&& pressed) {
    auto* button = new QPushButton(caption, box_);
    button->setFont(GameFont(kPGothic, 12));
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QPushButton::clicked, this, pressed);
    layout->addWidget(button);
    controls_.push_back(button);
    return button;
  };
  if (display_) {
    std::vector<double> zooms{0};
    for (double step : display_->ZoomSteps()) zooms.push_back(step);
    // The steps stand under the automatic choice in rows of a few, by their numbers alone, so
    // that every step that fits a large screen has room in the box; a screen reader reads each
    // with what it is.
    auto* steps = new QGridLayout();
    steps->setSpacing(4);
    for (double zoom : zooms) {
      QPushButton* button =
          add(zoom == 0 ? ZoomCaption(zoom) : QString::number(zoom, 'g', 3), [this, zoom] {
            display_->ChooseZoom(zoom == 0 ? std::nullopt : std::optional<double>(zoom));
            ShowChoices();
          });
      button->setAccessibleName(ZoomCaption(zoom));
      button->setCheckable(true);
      if (zoom != 0) {
        layout->removeWidget(button);
        const int at = static_cast<int>(zooms_.size()) - 1;
        steps->addWidget(button, at / kStepsInARow, at % kStepsInARow);
      }
      zooms_.emplace_back(button, zoom);
      if (zoom == 0) layout->addLayout(steps);
    }
    full_screen_ = add(QString::fromUtf16(kFullScreenWords), [this] {
      display_->SetFullScreen(!display_->FullScreen());
      ShowChoices();
    });
    full_screen_->setCheckable(true);
  }
  if (feed_) {
    to_clipboard_ = add(QString::fromUtf16(kToClipboardWords), [this] {
      feed_->SetToClipboard(!feed_->ToClipboard());
      ShowChoices();
    });
    to_web_socket_ = add(QString::fromUtf16(kToWebSocketWords), [this] {
      feed_->SetWebSocket(!feed_->Serving());
      ShowChoices();
    });
    for (QPushButton* button : {to_clipboard_, to_web_socket_}) {
      button->setCheckable(true);
      button->setAccessibleDescription(QStringLiteral("表示したメッセージの文を送る"));
    }
  }
  if (readings_) {
    readings_button_ = add(QStringLiteral("ふりがな"), [this] {
      readings_->Set(!readings_->On());
      ShowChoices();
    });
    readings_button_->setCheckable(true);
    readings_button_->setAccessibleDescription(QStringLiteral("漢字の上に読みを小さく出す"));
  }
  add(QString::fromUtf16(kKeysWords), [this] { ShowKeys(true); });
  add(QString::fromUtf16(kBackWords), [this] { hide(); });
  box_->adjustSize();
  box_->setFixedWidth(kBoxWidth);
  PlaceBox();

  // The list is longer than the window is high: it scrolls, by the wheel and by the keys that
  // move round the menu, in letters a handheld's screen shows large enough at zoom 1.
  keys_scroll_ = new QScrollArea(this);
  keys_scroll_->setGeometry(rect().adjusted(16, 16, -16, -16));
  keys_scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  keys_scroll_->setFocusPolicy(Qt::StrongFocus);
  keys_page_ = new QLabel(KeysListText());
  keys_page_->setFont(GameFont(kGothic, kKeysPoints));
  keys_page_->setAutoFillBackground(true);
  keys_page_->setMargin(8);
  keys_page_->setWordWrap(true);
  keys_page_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  keys_scroll_->setWidget(keys_page_);
  keys_scroll_->setWidgetResizable(true);
  keys_scroll_->hide();
  ShowChoices();
}

QStringList ComfortsMenu::Words() {
  return {ZoomCaption(0),
          QString::fromUtf16(kFullScreenWords),
          QString::fromUtf16(kToClipboardWords),
          QString::fromUtf16(kToWebSocketWords),
          QString::fromUtf16(kKeysWords),
          QString::fromUtf16(kBackWords),
          KeysListText()};
}

void ComfortsMenu::PlaceBox() {
  box_->adjustSize();
  box_->move((width() - box_->width()) / 2, (height() - box_->height()) / 2);
}

QPushButton* ComfortsMenu::AddControl(const QString& caption, std::function<void()> pressed) {
  auto* button = new QPushButton(caption, box_);
  button->setFont(GameFont(kPGothic, 12));
  button->setFocusPolicy(Qt::StrongFocus);
  if (pressed) connect(button, &QPushButton::clicked, this, std::move(pressed));
  // Before the list of keys and the way back, which stay last (the zoom steps share one row of
  // the layout, so the layout counts its own).
  const int at = static_cast<int>(controls_.size()) - 2;
  static_cast<QVBoxLayout*>(box_->layout())->insertWidget(box_->layout()->count() - 2, button);
  controls_.insert(controls_.begin() + at, button);
  PlaceBox();
  return button;
}

void ComfortsMenu::ShowChoices() {
  if (readings_) readings_button_->setChecked(readings_->On());
  if (feed_) {
    to_clipboard_->setChecked(feed_->ToClipboard());
    // On only while it listens: a port another program holds leaves it off, and pressing it
    // again tries once more.
    to_web_socket_->setChecked(feed_->Serving());
  }
  if (!display_) return;
  const std::optional<double> chosen = display_->ChosenZoom();
  for (auto [button, zoom] : zooms_) {
    button->setChecked(zoom == 0 ? !chosen : chosen && std::abs(*chosen - zoom) < 1e-6);
    // Full screen has a zoom of its own.
    button->setEnabled(!display_->FullScreen());
  }
  full_screen_->setChecked(display_->FullScreen());
}

void ComfortsMenu::ShowKeys(bool shown) {
  keys_scroll_->setVisible(shown);
  box_->setVisible(!shown);
  if (shown) {
    keys_scroll_->raise();
    keys_scroll_->verticalScrollBar()->setValue(0);
    keys_scroll_->setFocus(Qt::OtherFocusReason);
  } else {
    controls_.front()->setFocus(Qt::OtherFocusReason);
  }
}

void ComfortsMenu::Move(int step) {
  std::vector<QPushButton*> usable;
  for (QPushButton* control : controls_)
    if (control->isEnabled()) usable.push_back(control);
  if (usable.empty()) return;
  const auto at = std::find(usable.begin(), usable.end(), focusWidget());
  const int count = static_cast<int>(usable.size());
  const int from = at == usable.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - usable.begin());
  usable[static_cast<size_t>(((from + step) % count + count) % count)]->setFocus(
      Qt::TabFocusReason);
}

void ComfortsMenu::Key(QKeyEvent& event) {
  const std::optional<Comfort> comfort = ComfortOf(KeyPlace::kComfortsMenu, event);
  if (!comfort) return;
  if (keys_scroll_->isVisible()) {
    if (*comfort == Comfort::kMenuClose || *comfort == Comfort::kMenuPress) ShowKeys(false);
    // The keys that move round the menu scroll the list, a row at a time.
    QScrollBar* bar = keys_scroll_->verticalScrollBar();
    if (*comfort == Comfort::kMenuNext) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (*comfort == Comfort::kMenuBack) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    return;
  }
  switch (*comfort) {
    case Comfort::kMenuClose:
      hide();
      return;
    case Comfort::kMenuNext:
      Move(1);
      return;
    case Comfort::kMenuBack:
      Move(-1);
      return;
    case Comfort::kMenuPress:
      if (event.isAutoRepeat()) return;
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      return;
    default:
      return;
  }
}

void ComfortsMenu::showEvent(QShowEvent* event) {
  WindowPanel::showEvent(event);
  TakeKeyboard(*controls_.front());
}

void ComfortsMenu::paintEvent(QPaintEvent* /*event*/) {
  if (!box_->isVisible()) return;
  QPainter painter(this);
  PaintBox(painter, box_->geometry());
}

}  // namespace kw
