// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace halvo::test {

// The one QApplication of the test program (offscreen platform).
inline QApplication* EnsureControlsApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "controls_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

} // namespace halvo::test
