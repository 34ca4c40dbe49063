#pragma once

#include "bench/bench_support.h"
#include "scenario/form1.h"
#include "scenario/form1_listener.h"
#include "scenario/headless_game.h"
#include "settings/play_settings.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <string>

// A message of the bundled story's size: a speaker and three rows.
inline const QString kStoryMessage = QStringLiteral(
    "1,リコ,時計の町へようこそ。今日は星祭りの二日前です。,広場の鐘が鳴ったら、塔へ行きましょう。,"
    "ラファエルさんも一緒に。");

// The processor time, per message, of showing kStoryMessage `messages` times in a game window at
// the fastest speed, with `listener` listening (none: the window alone).
inline double TypedMessageMs(int messages, kw::Form1Listener* listener = nullptr) {
  QTemporaryDir dir;
  kw::HeadlessGame headless{kw::DataFolder(dir.path())};
  kw::ResetSettings(headless.game.settings);
  headless.game.settings.msg_Speed = kw::kSpeedFastest;
  kw::Form1 window(headless.game);
  if (listener) window.SetListener(listener);
  window.show();
  window.tm_Start.SetEnabled(false);
  const double start = ProcessorMs();
  for (int i = 0; i < messages; ++i) {
    window.message.msg1_image.Cls();
    window.ShowMessage(kStoryMessage);
  }
  return (ProcessorMs() - start) / messages;
}

// The figures of a benchmark that puts `measured` (its time per message over `messages`
// messages) against typing as many: both in milliseconds per message, as `typed_at_once_ms` and
// `name`, and their ratio.
inline void CountAgainstTyping(benchmark::State& state, const std::string& name,
                               const std::function<double(int messages)>& measured) {
  double typed = 0, other = 0;
  for (auto _ : state) {
    typed = TypedMessageMs(200);
    other = measured(200);
  }
  state.counters["typed_at_once_ms"] = typed;
  state.counters[name] = other;
  state.counters["ratio"] = other / typed;
}
