// The monkey player: the bundled story played on the virtual clock with random input, many seeds
// over many virtual hours. After every step it checks what must always hold. A failing seed is
// printed; KW_MONKEY_SEED=<n> replays that one seed, KW_MONKEY_SEEDS=<n> tries more.

#include "game.h"
#include "menus/form3.h"
#include "platform/errors/runtime_error.h"
#include "platform/gdi/gdi.h"
#include "platform/sdl/sound.h"
#include "platform/store/settings_store.h"
#include "platform/time/virtual_clock.h"
#include "scenario/form1.h"
#include "settings/play_settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace kw::test {
namespace {

const QString kApp = QStringLiteral("kw_pellimor");
const QString kSection = QStringLiteral("setting");

// The values the program itself writes to each key; a name is any text that is not blank.
bool WrittenByTheGame(const QString& key, const QString& value) {
  auto in = [&value](int low, int high) {
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && QString::number(n) == value && n >= low && n <= high;
  };
  if (key == "Chapter_no") return in(1, 5);
  if (key == "Message_speed") return in(0, 3);
  if (key == "Message_type" || key == "Sound_use") return in(0, 1);
  if (key == "Message_timer") return in(1, 10);
  if (key == "Chara_nm") return !value.trimmed().isEmpty();
  return false;
}

// Changes whenever the image is written to, even with the same pixels.
size_t Fingerprint(const QImage& image) {
  return static_cast<size_t>(image.cacheKey()) ^ qHashBits(image.constBits(), image.sizeInBytes());
}

void CheckStore(const SettingsStore& store) {
  for (const QString key :
       {"Chapter_no", "Chara_nm", "Message_speed", "Message_type", "Message_timer", "Sound_use"}) {
    const QString value = store.Read(kApp, kSection, key, QStringLiteral("\x1f"));
    if (value == QStringLiteral("\x1f")) continue;
    ASSERT_TRUE(WrittenByTheGame(key, value)) << key.toStdString() << "=" << value.toStdString();
  }
}

class Monkey {
 public:
  Monkey(quint32 seed, const QString& store_folder)
      : seed_(seed),
        rng_(seed),
        store_(store_folder),
        game_{{clock_, sound_, store_, DataFolder::OfProgram()}, {}, {}} {
    clock_.SetIdleHook([this] { return Idle(); });
    clock_.SetStallHandler([this] { Force(); });
  }

  // Plays sessions from the title menu's two doors until `virtual_ms` have passed.
  void Play(qint64 virtual_ms, int max_steps) {
    while (clock_.Now() < virtual_ms && steps_ < max_steps && !::testing::Test::HasFailure()) {
      StartSession();
      clock_.ShowModal(*window_);
      AfterClose();
    }
  }

  const std::string& Trail() const { return trail_; }
  int Steps() const { return steps_; }
  int Sessions() const { return session_; }
  qint64 VirtualMs() const { return clock_.Now(); }

 private:
  void Note(const std::string& what) {
    trail_ += std::to_string(clock_.Now()) + " " + what + "\n";
    if (trail_.size() > 4000) trail_.erase(0, trail_.size() - 3000);
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void StartSession() {
    ++session_;
    PlaySettings& s = game_.settings;
    const int16_t reached = ReadChapterNo(store_);
    if (reached == 0 || Pick(3) == 0) {
      ResetSettings(s);
      Note("new game");
    } else {
      LoadSettings(s, store_);
      s.replay_Mode = 1;
      s.play_Chapter = static_cast<int16_t>(1 + Pick(reached));
      Note("replay of chapter " + std::to_string(s.play_Chapter));
    }
    objects_before_ = gdi::LiveObjectCount();
    window_ = std::make_unique<Form1>(game_);
    window_->show();
    closed_main_ = 0;
  }

  void AfterClose() {
    // Whatever is still armed must not run in the closed window.
    const int session = session_;
    clock_.Advance(3000 + Pick(60000));
    ASSERT_EQ(session, session_);
    Check();
    window_.reset();
    // Every device context, bitmap and icon of the window and its drawing is released with it.
    ASSERT_EQ(gdi::LiveObjectCount(), objects_before_) << "drawing objects left behind";
  }

  bool Idle() {
    Check();
    if (Pick(4) == 0) return false;  // let time run on to the next timer
    Act();
    if (Pick(3) == 0) {
      const int session = session_;
      clock_.After(1 + Pick(3000), [this, session] {
        if (session != session_ || !window_) return;
        Check();
        Act();
      });
    }
    return true;
  }

  // Nothing can happen any more without the player: go on the way a player would.
  void Force() {
    Check();
    if (QWidget* dialog = TopDialog()) {
      Note("close dialog");
      dialog->close();
    } else if (!window_->lbl_Next->isHidden()) {
      Note("force Return");
      QTest::keyClick(window_.get(), Qt::Key_Return);
    } else {
      Note("force close");
      CloseGameWindow();
    }
  }

  // The open dialog: a window over the game, or the name strip inside it.
  QWidget* TopDialog() const {
    if (auto* strip = window_ ? window_->findChild<Form3*>() : nullptr; strip && strip->isVisible())
      return strip;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window_.get() && w->isVisible() && w->isWindow()) return w;
    return nullptr;
  }

  void CloseGameWindow() {
    window_->close();
    closed_main_ = Fingerprint(window_->stage.main_image.Image());
    closed_msg_ = Fingerprint(window_->message.msg1_image.Image());
  }

  // One random action of the player on whatever window is open.
  void Act() {
    ++steps_;
    if (window_->Unloaded()) return;
    QWidget* dialog = TopDialog();
    QWidget* target = dialog ? dialog : window_.get();
    switch (Pick(dialog ? 10 : 9)) {
      case 0:
      case 1: {
        const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter, Qt::Key_A,
                                Qt::Key_Escape, Qt::Key_Down,  Qt::Key_Tab};
        const Qt::Key key = keys[Pick(7)];
        Note("key " + std::to_string(key));
        QTest::keyClick(target, key, Pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
      }
      case 2:
        if (!window_->lbl_Next->isHidden() && !dialog) {
          Note("click mark");
          QTest::mouseClick(window_->lbl_Next, Qt::LeftButton);
        }
        break;
      case 3:
        if (!dialog) {
          Note("click stage");
          QTest::mouseClick(window_->main, Qt::LeftButton, {},
                            QPoint(1 + Pick(600), 1 + Pick(395)));
        }
        break;
      case 4: {
        QWidget* w = Pick(2) ? target : window_->main;
        Note("move");
        QTest::mouseMove(w, QPoint(Pick(w->width()), Pick(w->height())));
        break;
      }
      case 5:
        if (Pick(8) == 0) {
          if (dialog) {
            Note("close dialog");
            dialog->close();
          } else {
            Note("close window");
            CloseGameWindow();
          }
        }
        break;
      case 6:
      case 7:
      case 8:
        if (!window_->lbl_Next->isHidden() && !dialog) {
          Note("Return");
          QTest::keyClick(window_.get(), Qt::Key_Return);
        }
        break;
      default:
        ActInDialog(*dialog);
        break;
    }
  }

  // A control of the dialog, whichever it has.
  void ActInDialog(QWidget& dialog) {
    QList<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() &&
          (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QScrollBar*>(w)))
        controls << w;
    if (controls.isEmpty()) return;
    QWidget* w = controls[Pick(static_cast<int>(controls.size()))];
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      const QString names[] = {
          "", "   ", "  ラ ", "a,b", "＠", "x=y;z", QString(60, QChar(0x3042))};
      const QString& name = names[Pick(7)];
      Note("type name");
      edit->setText(name);
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
      Note("scroll");
      bar->triggerAction(Pick(2) ? QAbstractSlider::SliderSingleStepAdd
                                 : QAbstractSlider::SliderSingleStepSub);
    } else {
      Note("click " + w->objectName().toStdString() + " " +
           qobject_cast<QAbstractButton*>(w)->text().toStdString());
      const QPoint at =
          qobject_cast<QRadioButton*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
      QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
  }

  // What must hold after every step.
  void Check() {
    if (::testing::Test::HasFailure() || !window_) return;
    ASSERT_LE(window_->AdvanceDepth(), 1) << "Advance entered twice";
    if (window_->Unloaded() && closed_main_ != 0) {
      ASSERT_EQ(closed_main_, Fingerprint(window_->stage.main_image.Image()))
          << "the stage was drawn into after the window closed";
      ASSERT_EQ(closed_msg_, Fingerprint(window_->message.msg1_image.Image()))
          << "a message was typed into the closed window";
    }
    CheckStore(store_);
  }

  quint32 seed_;
  std::mt19937 rng_;
  VirtualClock clock_;
  RecordingSound sound_;
  IniSettingsStore store_;
  Game game_;
  std::unique_ptr<Form1> window_;
  gdi::LiveObjects objects_before_;
  int session_ = 0;
  int steps_ = 0;
  size_t closed_main_ = 0;
  size_t closed_msg_ = 0;
  std::string trail_;
};

TEST(MonkeyTest, RandomPlayNeverBreaksTheGame) {
  quint32 first = 1;
  int seeds = qEnvironmentVariableIntValue("KW_MONKEY_SEEDS");
  if (seeds <= 0) seeds = 60;
  if (qEnvironmentVariableIsSet("KW_MONKEY_SEED")) {
    first = static_cast<quint32>(qEnvironmentVariableIntValue("KW_MONKEY_SEED"));
    seeds = 1;
  }
  qint64 steps = 0;
  qint64 virtual_ms = 0;
  int sessions = 0;
  for (quint32 seed = first; seed < first + static_cast<quint32>(seeds); ++seed) {
    QTemporaryDir config;
    Monkey monkey(seed, config.path());
    // A run-time error ends the process; the seed is printed first so it can be replayed.
    SetFatalPresenter([seed, &monkey](const FatalReport&) {
      std::fprintf(stderr,
                   "monkey: run-time error with seed %u (KW_MONKEY_SEED=%u); last steps:\n%s", seed,
                   seed, monkey.Trail().c_str());
    });
    monkey.Play(/*virtual_ms=*/2 * 3600 * 1000, /*max_steps=*/400);
    SetFatalPresenter({});
    steps += monkey.Steps();
    virtual_ms += monkey.VirtualMs();
    sessions += monkey.Sessions();
    if (qEnvironmentVariableIsSet("KW_MONKEY_TRAIL")) std::fputs(monkey.Trail().c_str(), stdout);
    // The file itself, read afresh, holds only what the game writes.
    CheckStore(IniSettingsStore(config.path()));
    if (::testing::Test::HasFailure()) {
      std::fprintf(stderr, "monkey: failing seed %u (KW_MONKEY_SEED=%u); last steps:\n%s", seed,
                   seed, monkey.Trail().c_str());
      return;
    }
  }
  std::printf("monkey: %d seeds, %d sessions, %lld steps, %.1f virtual hours\n", seeds, sessions,
              static_cast<long long>(steps), virtual_ms / 3.6e6);
}

}  // namespace
}  // namespace kw::test
