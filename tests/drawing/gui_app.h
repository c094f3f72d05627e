// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object that the paint tests' images and fonts need, made
// once for the whole test binary on first use.
#include <QGuiApplication>

namespace halvo::test {

inline void EnsureGuiApp()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "drawing_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
}

} // namespace halvo::test
