#include "app/start_ahead.h"

#include <QApplication>

#include <gtest/gtest.h>

// The journeys share the process's one application object, made as the
// editor's main() makes it, on the platform of the display (xcb); each
// journey then runs the editor as main() does (RunEditor).
int main(int argc, char** argv)
{
    halvo::StartAhead fontConfig(halvo::LoadFontConfig);
    QApplication app(argc, argv);
    fontConfig.Finish();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
