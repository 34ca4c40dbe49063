// The place in a chapter survives a game that never closes its window: killed, or ended by the
// desktop. Each test keeps the store in a real file, as the program does.

#include "platform/end_signals.h"
#include "platform/store/settings_store.h"
#include "platform/text/sjis.h"
#include "platform/time/virtual_clock.h"
#include "port/comforts/comforts.h"
#include "port/saves/resume.h"
#include "scenario/form1.h"
#include "settings/play_settings.h"
#include "support/game_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace kw::test {
namespace {

// A data folder with a chapter of three messages, and a config folder for the store's file. A
// death test runs in a process of its own that makes the fixture anew: it is handed the parent's
// folders through the environment, so both look at the same file.
class KeptPlaceTest : public ::testing::Test {
 protected:
  static constexpr char kFolders[] = "KW_KEPT_PLACE_FOLDERS";

  KeptPlaceTest() {
    const QStringList given = qEnvironmentVariable(kFolders).split(u'\n');
    if (given.size() == 2) {
      data_path_ = given[0];
      config_path_ = given[1];
      return;
    }
    data_path_ = data_.path();
    config_path_ = config_.path();
    qputenv(kFolders, (data_path_ + u'\n' + config_path_).toUtf8());
    QDir(data_path_).mkpath(QStringLiteral("dat"));
    QFile chapter(data_path_ + QStringLiteral("/dat/00"));
    EXPECT_TRUE(chapter.open(QIODevice::WriteOnly));
    for (const char* line : {"8,1,A,one", "8,1,B,two", "8,1,C,three"})
      chapter.write(QByteArray(line) + "\r\n");
  }
  ~KeptPlaceTest() override {
    if (data_path_ == data_.path()) qunsetenv(kFolders);
  }

  // Plays the prologue in a game whose store is the file, up to the second message, which waits.
  void PlayToTheSecondMessage(SettingsStore& store) {
    VirtualClock clock;
    RecordingSound sound;
    Game game{{clock, sound, store, DataFolder(data_path_)}, {}, {}};
    ResetSettings(game.settings);
    Comforts comforts(game);
    game.port = &comforts;
    auto* window = new Form1(game);  // left to the end of the process, as a killed game leaves it
    window->show();
    clock.Advance(100);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    clock.Advance(100);
    if (window->msg0->text() != QStringLiteral("B")) std::_Exit(9);
  }

  std::optional<KeptPlace> KeptInTheFile() const {
    IniSettingsStore store(config_path_);
    return ReadKeptPlace(store);
  }

  QTemporaryDir data_;
  QTemporaryDir config_;
  QString data_path_;
  QString config_path_;
};

TEST_F(KeptPlaceTest, AGameKilledWhileAMessageWaitsGoesOnFromThatMessage) {
  EXPECT_EXIT(
      {
        IniSettingsStore store(config_path_);
        PlayToTheSecondMessage(store);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const auto kept = KeptInTheFile();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->chapter, 0);
  EXPECT_EQ(kept->line, 2);
}

// The session ending, the terminal closed, Ctrl+C: the windows close as their close buttons
// close them, the place is in the file, and the program ends with status 0. One signal a test:
// a death test's own process runs its test from the start.
class EndOfSessionTest : public KeptPlaceTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndOfSessionTest, ClosesTheWindowsKeepsThePlaceAndEndsWithStatusZero) {
  EXPECT_EXIT(
      {
        IniSettingsStore store(config_path_);
        bool closed_by_signal = false;
        EndOnSignals end_on_signals([&] {
          CloseEveryWindow();
          closed_by_signal = true;
          QCoreApplication::exit(0);
        });
        PlayToTheSecondMessage(store);
        std::raise(GetParam());
        const int status = QCoreApplication::exec();
        for (QWidget* window : QApplication::topLevelWidgets())
          if (window->isVisible()) std::_Exit(8);
        std::_Exit(closed_by_signal ? status : 7);
      },
      ::testing::ExitedWithCode(0), "");
  const auto kept = KeptInTheFile();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->line, 2);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndOfSessionTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(signal.param == SIGTERM  ? "Term"
                                              : signal.param == SIGHUP ? "Hangup"
                                                                       : "Interrupt");
                         });

}  // namespace
}  // namespace kw::test
