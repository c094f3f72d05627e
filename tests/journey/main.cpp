#include <QApplication>

#include <gtest/gtest.h>

// The journeys share the process's one application object, made as the
// editor's main() makes it, on the platform of the display (xcb).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
