#pragma once

#include "platform/fonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Benchmarks run headless, like the tests, with the game's fonts.
#define KW_BENCHMARK_MAIN()                                                                      \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication app(argc, argv);                                                                \
    kw::InstallFontSubstitutes();                                                                \
    benchmark::Initialize(&argc, argv);                                                          \
    benchmark::RunSpecifiedBenchmarks();                                                         \
    benchmark::Shutdown();                                                                       \
    return 0;                                                                                    \
  }
