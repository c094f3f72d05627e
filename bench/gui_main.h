// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main() of a benchmark that paints or measures text: a GUI application
// with no window shown; without a display the offscreen platform serves.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace halvo::bench {

inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace halvo::bench
