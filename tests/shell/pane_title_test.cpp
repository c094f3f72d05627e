#include "shell_test_support.h"

#include "shell/rules/command_ids.h"
#include "shell/main_frame.h"

#include <QDockWidget>
#include <QImage>

namespace halvo {
namespace {

// The lowest row of the pane's title strip that carries text after its
// Japanese start: a pixel that stands out clearly from the strip's
// background beside it.
int InkBottom(QDockWidget* pane, const QString& start, const QString& rest)
{
    pane->setWindowTitle(start + rest);
    const int from = pane->fontMetrics().horizontalAdvance(start) + 4;
    const int height = pane->widget()->geometry().top();
    const QImage strip = pane->grab(QRect(0, 0, pane->width() - 60, height)).toImage();
    int bottom = -1;
    for (int y = 2; y < strip.height() - 2; ++y) {
        const int background = qGray(strip.pixel(strip.width() - 4, y));
        for (int x = from; x < strip.width() - 8; ++x) {
            if (std::abs(qGray(strip.pixel(x, y)) - background) > 96)
                bottom = y;
        }
    }
    return bottom;
}

// A layout name such as "Floor_00" shows in the pane's title beside
// Japanese text: its underscore, which lies below the baseline, must show in
// every look and not read as a blank.
TEST(PaneTitle, ShowsTheUnderscoreOfALayoutNameInEveryLook)
{
    test::EnsureApp();
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    const QList<QDockWidget*> panes = frame.findChildren<QDockWidget*>();
    ASSERT_GE(panes.size(), 2); // the area list and the fixture list
    frame.resizeDocks({panes.first()}, {400}, Qt::Horizontal);
    for (int look : {ID_VIEW_APPLOOK_BLUE, ID_VIEW_APPLOOK_BLACK, ID_VIEW_APPLOOK_SILVER,
                     ID_VIEW_APPLOOK_AQUA}) {
        frame.SetAppLook(look);
        QCoreApplication::processEvents();
        for (QDockWidget* pane : panes) {
            const QString start = QStringLiteral("エリアリスト<");
            EXPECT_GT(InkBottom(pane, start, QStringLiteral("Floor_00>")),
                      InkBottom(pane, start, QStringLiteral("Floor 00>")))
                << "look " << look << ", " << pane->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace halvo
