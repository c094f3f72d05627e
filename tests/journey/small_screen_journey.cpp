// A designer on a small laptop screen (1366 x 768) under a window manager:
// the palette opens beside the plan, not over it, and comes back where it
// was left.
//
// These journeys run in a server of that size with openbox (the ctest
// journeys_small_screen); the others run without a window manager.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/new_symbol.h"
#include "shell/rules/command_ids.h"

#include <QGuiApplication>
#include <QScreen>

namespace halvo::journey {
namespace {

// The view's client area on the screen.
QRect ViewOnScreen(Journey& j)
{
    return j.Gui([&] {
        QWidget* port = j.view()->viewport();
        return QRect(port->mapToGlobal(QPoint(0, 0)), port->size());
    });
}

TEST(SmallScreenJourney, PaletteBesideThePlanAndWhereItWasLeft)
{
    Journey j(QStringLiteral("small-screen-palette"));
    const int code = j.Run([&](Journey& j) {
        const QSize screen = j.Gui([] { return QGuiApplication::primaryScreen()->size(); });
        EXPECT_EQ(screen, QSize(1366, 768)) << "run in a server of a laptop's size";
        OpenPreparedLayout(j, QStringLiteral("Floor_00"), {0, 0, 1600, 1000});

        j.ClickRibbon(ID_MODE_SYMBOL);
        QPointer<QWidget> palette = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()); });
        j.WaitFor([&] { return palette && palette->isVisible(); }, QStringLiteral("the palette"));
        j.Shot(QStringLiteral("palette-beside-the-plan"));
        const QRect view = ViewOnScreen(j);
        const QRect shown = j.Gui([&] { return palette->frameGeometry(); });
        EXPECT_TRUE(view.contains(shown)) << "inside the view: " << view.x() << "," << view.y() << " " << view.width() << "x" << view.height() << " palette " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_FALSE(shown.contains(view.center())) << "not over the middle of the plan";
        EXPECT_GT(shown.left(), view.center().x()) << "at the right edge";
        EXPECT_LE(view.right() - shown.right(), 16);

        // A click meant for the plan reaches it (and is undone).
        j.ClickRibbon(ID_PLACE_SINGLE);
        j.ClickLayout({400, 300});
        EXPECT_EQ(j.Gui([&] { return int(j.view()->document().symbols.size()); }), 1);
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().symbols.empty(); }, QStringLiteral("the symbol undone"));

        // Left elsewhere, it comes back there in the next view. (Under the
        // window manager the title strip hands the drag to it, which follows
        // the real pointer only; the window is moved as its drag moves it.)
        const QPoint left = j.Gui([&] { return palette->pos() + QPoint(-300, 120); });
        j.Gui([&] { palette->move(left); });
        j.WaitFor([&] { return palette->pos() == left; }, QStringLiteral("the palette moved"));
        j.Shot(QStringLiteral("palette-moved"));
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("閉じる"));
        j.WaitFor([&] { return j.frame()->childFrames().isEmpty(); }, QStringLiteral("no layout open"));
        OpenPreparedLayout(j, QStringLiteral("Floor_01"), {0, 0, 1600, 1000});
        j.ClickRibbon(ID_MODE_SYMBOL);
        QPointer<QWidget> again = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()); });
        j.WaitFor([&] { return again && again->isVisible(); }, QStringLiteral("the palette again"));
        EXPECT_EQ(j.Gui([&] { return again->pos(); }), left);
        j.Shot(QStringLiteral("palette-where-it-was-left"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace halvo::journey
