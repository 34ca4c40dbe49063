#include "menus/assets.h"
#include "platform/gdi/fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test binary runs headless: Qt's offscreen platform, SDL's dummy audio driver, and the
// font substitutes the game installs at start-up.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests run the test again in a fresh process, which then builds its own Qt application.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QApplication app(argc, argv);
  kw::InstallFontSubstitutes();
  kw::InitAssets();
  return RUN_ALL_TESTS();
}
