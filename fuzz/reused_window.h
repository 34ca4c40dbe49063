#pragma once

// One game window for many inputs. Making a game window, showing it and tearing it down costs
// far more than reading a short chapter, so a target keeps one window with its game and, before
// each input, returns them to the state a new pair starts in:
//
// - the display settings, the stage's values, the store and the record of sounds as new;
// - every surface at its first back colour, font and fore colour, with no picture and no texts
//   (pixels already made are kept and filled, showing what a surface not yet made shows);
// - every control at its first place, visibility and caption; the timers off, at their first
//   intervals; key presses not previewed.
//
// The reset comes at the end of each input. A window that closed itself, or a game left inside
// a modal loop by an error, is let go then and made anew for the next input.
// So that a gap in the reset shows as a finding, not as one input leaning on the one before,
// every `KW_FUZZ_FRESH_EVERY`-th input (default 64; 1 replays every input so) is also run in a
// new window and game, and both runs must end alike: settings, stage values, stored writes,
// sounds asked for, every surface's pixels, every control, the timers, the time slept and the
// error report.

#include "fuzz/fuzz_support.h"
#include "scenario/form1.h"

#include <QLabel>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kw::fuzz {

// Every surface of a game window, in a fixed order.
inline std::vector<Surface*> SurfacesOf(Form1& w) {
  std::vector<Surface*> all{&w.stage.main_image, &w.stage.back, &w.stage.work, &w.stage.view,
                            &w.message.msg1_image};
  for (auto& chara : w.stage.chara)
    if (chara) all.push_back(chara.get());
  return all;
}

inline std::vector<Timer*> TimersOf(Form1& w) {
  return {&w.tm_Start, &w.tm_Auto, &w.tm_Wait, &w.tm_Next};
}

// The pixels of a surface as a player could see them: a surface not yet made and one filled
// with the same colour read alike.
inline size_t SurfaceDigest(const Surface& s) {
  const size_t seed = qHashMulti(0, s.Width(), s.Height());
  if (!s.Made()) return qHashMulti(seed, s.Blank());
  const QImage& image = s.Image();
  const size_t row_bytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
  const std::vector<QRgb> plain(static_cast<size_t>(image.width()), image.pixel(0, 0));
  bool is_plain = true;
  for (int y = 0; y < image.height() && is_plain; ++y)
    is_plain = std::memcmp(image.constScanLine(y), plain.data(), row_bytes) == 0;
  if (is_plain) return qHashMulti(seed, plain.front());
  size_t digest = seed;
  for (int y = 0; y < image.height(); ++y)
    digest = qHashBits(image.constScanLine(y), row_bytes, digest);
  return digest;
}

// What one input's run ended with, to compare a reused window's run with a new one's.
struct RunEnd {
  std::vector<QString> facts;
  bool operator==(const RunEnd&) const = default;

  // The first fact in which two runs differ, for the finding's message.
  static QString FirstDifference(const RunEnd& a, const RunEnd& b) {
    for (size_t i = 0; i < std::max(a.facts.size(), b.facts.size()); ++i) {
      const QString x = i < a.facts.size() ? a.facts[i] : QStringLiteral("(nothing)");
      const QString y = i < b.facts.size() ? b.facts[i] : QStringLiteral("(nothing)");
      if (x != y) return x + QStringLiteral(" / ") + y;
    }
    return {};
  }
};

// The window and game the inputs run in, and what they started with.
class ReusedWindow {
 public:
  explicit ReusedWindow(QString root) : root_(std::move(root)) {}

  // A window and game as new, for one input.
  Form1& Start() {
    if (!window_) Make();
    game_->ReportThroughBox();
    slept_before_ = game_->clock.SleptMs();
    return *window_;
  }

  // Returns the window and game to how they started, or lets them go where they cannot serve
  // again. Done at the end of an input, so that what the input made is let go within it and the
  // fuzzer's leak check finds as many frees as allocations.
  void Finish() {
    if (window_->Unloaded() || game_->clock.ModalDepth() != 0) {
      window_.reset();
      game_.reset();
      return;
    }
    Reset();
  }

  FuzzGame& Game() { return *game_; }

  RunEnd End(const std::optional<FatalReport>& report) {
    RunEnd end;
    auto& f = end.facts;
    const PlaySettings& s = game_->game.settings;
    f.push_back(QStringLiteral("settings %1 %2 %3 %4 %5 %6 %7")
                    .arg(s.play_Chapter)
                    .arg(s.chara_Name)
                    .arg(s.msg_Speed)
                    .arg(s.msg_Type)
                    .arg(s.msg_Timer)
                    .arg(s.snd_Use)
                    .arg(s.replay_Mode));
    const StageGlobals& g = game_->game.stage;
    QString codes;
    for (int16_t code : g.sprite_Code) codes += QString::number(code) + u' ';
    f.push_back(QStringLiteral("stage %1 %2 %3").arg(g.mask_Color).arg(g.sprite_Last).arg(codes));
    for (const QString& write : game_->memory_store.Writes())
      f.push_back(QStringLiteral("stored ") + write);
    for (const auto& r : game_->sound.requests)
      f.push_back(
          QStringLiteral("sound %1 %2").arg(QString::fromLatin1(r.path.toHex())).arg(r.flags));
    for (Surface* surface : SurfacesOf(*window_))
      f.push_back(QStringLiteral("surface %1").arg(SurfaceDigest(*surface)));
    for (QWidget* w : window_->findChildren<QWidget*>()) f.push_back(ControlFact(*w));
    for (Timer* t : TimersOf(*window_))
      f.push_back(QStringLiteral("timer %1 %2").arg(t->Enabled()).arg(t->Interval()));
    f.push_back(QStringLiteral("slept %1").arg(game_->clock.SleptMs() - slept_before_));
    if (report) f.push_back(QStringLiteral("report ") + report->Line());
    return end;
  }

 private:
  struct SurfaceStart {
    Surface* surface;
    QRgb back_color;
    QFont font;
    QRgb fore_color;
  };
  struct ControlStart {
    QWidget* control;
    QRect geometry;
    bool hidden;
    QString text;
  };
  struct TimerStart {
    Timer* timer;
    int interval;
  };

  static QString ControlFact(QWidget& w) {
    const auto* label = qobject_cast<QLabel*>(&w);
    return QStringLiteral("control %1 %2,%3 %4x%5 %6 %7")
        .arg(QString::fromLatin1(w.metaObject()->className()))
        .arg(w.x())
        .arg(w.y())
        .arg(w.width())
        .arg(w.height())
        .arg(w.isHidden())
        .arg(label ? label->text() : QString());
  }

  void Make() {
    game_ = std::make_unique<FuzzGame>(root_);
    window_ = std::make_unique<Form1>(game_->game);
    window_->show();
    window_->tm_Start.SetEnabled(false);
    surfaces_.clear();
    for (Surface* s : SurfacesOf(*window_))
      surfaces_.push_back({s, s->BackColor(), s->font, s->fore_color});
    controls_.clear();
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      const auto* label = qobject_cast<QLabel*>(w);
      controls_.push_back({w, w->geometry(), w->isHidden(), label ? label->text() : QString()});
    }
    timers_.clear();
    for (Timer* t : TimersOf(*window_)) timers_.push_back({t, t->Interval()});
  }

  void Reset() {
    FuzzGame& g = *game_;
    ResetSettings(g.game.settings);
    g.game.stage = StageGlobals{};
    g.game.sys.data = DataFolder(root_);
    g.memory_store = MemorySettingsStore{};
    g.sound.requests.clear();
    for (const SurfaceStart& s : surfaces_) {
      // A surface that no raster call, picture or text has reached since the last reset still
      // holds what the reset filled it with; filling the made ones again each input cost more
      // than short inputs themselves.
      const bool untouched = s.surface->HoldsOnlyText() && s.surface->DrawnTexts().empty() &&
                             !s.surface->picture && s.surface->BackColor() == s.back_color;
      if (!untouched) {
        s.surface->SetBackColor(s.back_color);
        s.surface->Cls();
      }
      s.surface->picture.reset();
      s.surface->font = s.font;
      s.surface->fore_color = s.fore_color;
    }
    for (const ControlStart& c : controls_) {
      c.control->setGeometry(c.geometry);
      c.control->setHidden(c.hidden);
      if (auto* label = qobject_cast<QLabel*>(c.control)) label->setText(c.text);
    }
    for (const TimerStart& t : timers_) {
      t.timer->SetEnabled(false);
      t.timer->SetInterval(t.interval);
    }
    window_->KeyPreview = false;
  }

  QString root_;
  std::unique_ptr<FuzzGame> game_;
  std::unique_ptr<Form1> window_;
  std::vector<SurfaceStart> surfaces_;
  std::vector<ControlStart> controls_;
  std::vector<TimerStart> timers_;
  qint64 slept_before_ = 0;
};

}  // namespace kw::fuzz
